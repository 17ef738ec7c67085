// The fighters' shots in flight when their thrower is gone: the touzoku's bomb (KEY_A on the
// ground), each of the neko's bomb throws (small and large, of every attribute its throw table
// holds) and the knights' charged flare (dknight, dknight2 and the king: KEY_A with the facing
// held, charged, let go). A shot needs nothing of its thrower once thrown: it flies on, a bomb
// lands, rolls out its fuse and ends with its blast, a flare runs out its range, and all of it
// ends within a bound, with no thrower to ask.
#include <gtest/gtest.h>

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
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace fighter_shots_test {
namespace {

constexpr int kTouzoku = 2, kNeko = 8, kDknight = 9, kDknight2 = 10, kKing = 50;
// A thrown bomb lands within a second and rolls 60 steps; its blast is brief.
constexpr int kFlightBound = 300;

struct ThrowCase {
    const char* name;
    int type;
    const char* shot;  // its object name; null for the unnamed flares
    std::function<void(FightHarness&, LCharacter&)> launch;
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
     [](FightHarness& h, LCharacter&) { h.pressStep(0, KEY_A); }},
    {"neko small bomb 2", kNeko, "minibomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::MiniBomb, 2, c); }},
    {"neko small bomb 4", kNeko, "minibomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::MiniBomb, 4, c); }},
    {"neko small bomb 7", kNeko, "minibomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::MiniBomb, 7, c); }},
    {"neko large bomb 2", kNeko, "bigbomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::BigBomb, 2, c); }},
    {"neko large bomb 4", kNeko, "bigbomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::BigBomb, 4, c); }},
    {"neko large bomb 7", kNeko, "bigbomb",
     [](FightHarness&, LCharacter& c) { nekoToss(LNekoThrowKind::BigBomb, 7, c); }},
    {"dknight flare", kDknight, nullptr, chargeAndRelease},
    {"dknight2 flare", kDknight2, nullptr, chargeAndRelease},
    {"king flare", kKing, nullptr, chargeAndRelease},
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

}  // namespace
}  // namespace fighter_shots_test
