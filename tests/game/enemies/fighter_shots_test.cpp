// The fighters' shots: the touzoku's bomb (KEY_A on the ground), each of the neko's bomb throws
// (small and large, of every attribute its throw table holds) and the knights' charged flare
// (dknight, dknight2 and the king: KEY_A with the facing held, charged, let go).
// - With their thrower gone: a shot needs nothing of its thrower once thrown: it flies on, a bomb
//   lands, rolls out its fuse and ends with its blast, a flare runs out its range, and all of it
//   ends within a bound, with no thrower to ask.
// - What each leaves: on a foe in its path it ends at the touch and leaves its payload (a bomb's
//   by its attribute: 7 green splashes, 4 a blue explosion, any other a red one; a flare a red
//   explosion); a bomb that meets nobody rolls on the ground and leaves the same payload on the
//   61st step after it first came down; a flare that meets nobody runs out its range of 15 and
//   vanishes with no payload.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/enemies/enemy_type_rows.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/fighters/neko_throw.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_handle.h"
#include "game/shots/shot_think.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace fighter_shots_test {
namespace {

constexpr int kTouzoku = 2, kNeko = 8, kDknight = 9, kDknight2 = 10, kKing = 50;
// A thrown bomb lands within a second and rolls 60 steps; its blast is brief.
constexpr int kFlightBound = 300;

// What a shot leaves where it ends.
enum class Payload { Nothing, RedBlast, BlueBlast, GreenSplash };

struct ThrowCase {
    const char* name;
    int type;
    const char* shot;  // its object name; null for the unnamed flares
    std::function<void(FightHarness&, LCharacter&)> launch;
    Payload payload;  // on a touch, and where a bomb's fuse runs out
};

void nekoToss(LNekoThrowKind kind, std::uint16_t attribute, LCharacter& c) {
    tossNekoThrow(c, LNekoThrow{0, kind, attribute}, 0.5f);
}

// KEY_A with the facing held starts the charge, held A charges it, letting go fires the flare.
void chargeAndRelease(FightHarness& h, LCharacter&) {
    h.hold(0, KEY_RIGHT, 2);
    h.press(0, KEY_RIGHT | KEY_A);
    h.hold(0, KEY_A, 30);
    h.step();
}

const ThrowCase kThrows[] = {
    {"touzoku bomb", kTouzoku, "minibomb",
     [](FightHarness& h, LCharacter&) { h.pressStep(0, KEY_A); }, Payload::RedBlast},
    {"neko small bomb 2", kNeko, "minibomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::MiniBomb, 2, c); },
     Payload::RedBlast},
    {"neko small bomb 4", kNeko, "minibomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::MiniBomb, 4, c); },
     Payload::BlueBlast},
    {"neko small bomb 7", kNeko, "minibomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::MiniBomb, 7, c); },
     Payload::GreenSplash},
    {"neko large bomb 2", kNeko, "bigbomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::BigBomb, 2, c); },
     Payload::RedBlast},
    {"neko large bomb 4", kNeko, "bigbomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::BigBomb, 4, c); },
     Payload::BlueBlast},
    {"neko large bomb 7", kNeko, "bigbomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::BigBomb, 7, c); },
     Payload::GreenSplash},
    {"dknight flare", kDknight, nullptr, chargeAndRelease, Payload::RedBlast},
    {"dknight2 flare", kDknight2, nullptr, chargeAndRelease, Payload::RedBlast},
    {"king flare", kKing, nullptr, chargeAndRelease, Payload::RedBlast},
};

// The live shot of that name (any shot for null), or null.
LShot* liveShot(FightHarness& h, const char* name) {
    for (LObject* o = h.world.objects.head; o; o = o->next)
        if (o->isKindOf(ObjectKind::Shot) && o->handle != 0 &&
            (!name || std::strcmp(o->name, name) == 0))
            return static_cast<LShot*>(o);
    return nullptr;
}

std::vector<LCharaTypeRow> rosterRows() {
    std::vector<LCharaTypeRow> rows(fighterTypeRows().begin(), fighterTypeRows().end());
    rows.insert(rows.end(), enemyTypeRows().begin(), enemyTypeRows().end());
    return rows;
}

class FighterShots : public MemoryEffectTextures, public ::testing::Test {};

TEST_F(FighterShots, AShotFliesOnAndEndsWhenItsThrowerIsGone) {
    for (const ThrowCase& k : kThrows) {
        SCOPED_TRACE(k.name);
        FightHarness h(rosterRows());
        LCharacter& thrower = h.spawn(k.type, 0, 1, 0, 1, false);
        thrower.maxMp = thrower.mp = 400;
        h.step();
        k.launch(h, thrower);
        ASSERT_TRUE(h.runUntil([&] { return liveShot(h, k.shot) != nullptr; }, 80))
            << ::testing::PrintToString(h.actions(0));
        LShot* shot = liveShot(h, k.shot);
        EXPECT_EQ(shot->owner, thrower.handle);
        const ObjectHandle shotHandle = shot->handle;
        h.run(3);
        ASSERT_NE(lookupObject(shotHandle), nullptr) << "still in flight";
        killObject(&thrower);
        h.run(2);
        EXPECT_NE(lookupObject(shotHandle), nullptr) << "the shot flies on without its thrower";
        EXPECT_TRUE(h.runUntil([&] { return h.liveOfKind(ObjectKind::Shot) == 0; }, kFlightBound))
            << "the shot and its blast end within " << kFlightBound << " steps";
    }
}

// A blast's picture is its radius times 2 for the red explosion and 1.5 for the blue one.
Payload payloadLeft(FightHarness& h) {
    if (h.liveNamed("SplashEffect") > 0 && h.liveNamed("Splash2Effect") > 0)
        return Payload::GreenSplash;
    for (LObject* o = h.world.objects.head; o; o = o->next) {
        if (!o->isKindOf(ObjectKind::Shot) || std::strcmp(o->name, "EXplosionShot") != 0) continue;
        const LShot& blast = *static_cast<LShot*>(o);
        const float picture = blast.scale.x / blast.hitRadius;
        if (std::fabs(picture - 2.0f) < 0.01f) return Payload::RedBlast;
        if (std::fabs(picture - 1.5f) < 0.01f) return Payload::BlueBlast;
    }
    return Payload::Nothing;
}

struct ShotEnd {
    Payload payload = Payload::Nothing;
    int stepsFromLanding = -1;  // a bomb: from the step it first came down to its end
    float travelled = 0;        // along x, from the first step seen to the end
    bool foeHurt = false;
};

constexpr float kFoeAhead = 2.5f;
constexpr int kFoeType = 1;

// Throws the case's shot, with or without a foe standing kFoeAhead ahead in the lane, and
// follows it to its end.
ShotEnd followShot(const ThrowCase& k, bool withFoe) {
    FightHarness h(rosterRows());
    LCharacter& thrower = h.spawn(k.type, 0, 1, 0, 1, false);
    thrower.maxMp = thrower.mp = 400;
    LCharacter* foe =
        withFoe ? &h.spawn(kFoeType, kControllerNone, 2, kFoeAhead, 1, true) : nullptr;
    const std::int16_t foeHp = foe ? foe->hp : 0;
    h.step();
    k.launch(h, thrower);
    ShotEnd end;
    if (!h.runUntil([&] { return liveShot(h, k.shot) != nullptr; }, 80)) return end;
    const ObjectHandle handle = liveShot(h, k.shot)->handle;
    const float floor = k.shot && std::strcmp(k.shot, "bigbomb") == 0 ? 0.3f : 0.2f;
    const float startX = liveShot(h, k.shot)->position.x;
    int landing = -1;
    for (int step = 0; step < kFlightBound; ++step) {
        LObject* o = lookupObject(handle);
        if (!o) break;
        const LShot& shot = *static_cast<LShot*>(o);
        end.travelled = shot.position.x - startX;
        if (shot.state == kShotFinished || shot.endedThisStep) {
            end.payload = payloadLeft(h);
            if (landing >= 0) end.stepsFromLanding = step - landing;
            break;
        }
        if (landing < 0 && k.shot && shot.position.y <= floor) landing = step;
        h.step();
    }
    h.run(30);
    end.foeHurt = foe && foe->hp < foeHp;
    return end;
}

TEST_F(FighterShots, EachShotLeavesItsPayloadOnATouchAndAtItsOwnEnd) {
    for (const ThrowCase& k : kThrows) {
        SCOPED_TRACE(k.name);
        const ShotEnd touch = followShot(k, true);
        EXPECT_EQ(int(touch.payload), int(k.payload)) << "on a foe in its path";
        EXPECT_TRUE(touch.foeHurt);
        EXPECT_LT(touch.travelled, kFoeAhead) << "it ends at the touch";
        const ShotEnd alone = followShot(k, false);
        if (k.shot) {
            EXPECT_EQ(int(alone.payload), int(k.payload)) << "on the ground";
            EXPECT_EQ(alone.stepsFromLanding, 61) << "the fuse runs out";
        } else {
            EXPECT_EQ(int(alone.payload), int(Payload::Nothing)) << "at its range";
            EXPECT_NEAR(alone.travelled, 15.0f, 0.5f) << "its range";
        }
    }
}

}  // namespace
}  // namespace fighter_shots_test
