// The kobold in the fight harness: its exact-direction handlers, the sling's
// volley (one pellet per loaded shot on alternate action frames, one left loaded) and its reload
// up to six, the bombs' 25 MP gates (once, also at time rate 2), the buried bomb's 200 MP gate,
// and its think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/kobold.h"
#include "game/enemies/kobold_local.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace kobold_test {
namespace {

// The throws reach frame 39; the bomb setting's animation ends before the frame (100) the code
// waits for when a bomb was buried.
std::vector<FightClip> koboldClips() {
    return {{2210, 50}, {2310, 50}, {2410, 50}, {3420, 40}, {2010, 16, false, false, 0, 0}};
}

class Kobold : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), koboldClips()};
    LCharacter& me = spawnKobold(0, 0);
    // Every shot of the kobold seen so far, with its name and the step it was first seen on.
    struct Seen {
        ObjectHandle handle;
        std::string name;
        int step;
        bool before = false;  // live when the watch began
    };
    std::vector<Seen> seen;

    LCharacter& spawnKobold(std::uint8_t controller, float x) {
        LCharacter& c = h.spawn(kKoboldTypeId, controller, 1, x, 1, false);
        c.maxMp = 999;
        c.mp = 500;
        return c;
    }
    void watch() {
        for (const LObject* o = h.world.objects.head; o; o = o->next) {
            if (o->dead || o->kind() != ObjectKind::Shot || o->owner != me.handle) continue;
            const auto same = [&](const Seen& s) { return s.handle == o->handle; };
            if (std::none_of(seen.begin(), seen.end(), same))
                seen.push_back({o->handle, o->name, h.stepCount()});
        }
    }
    // Forgets what was seen; the shots live now do not count.
    void startWatching() {
        seen.clear();
        watch();
        for (Seen& s : seen) s.before = true;
    }
    std::vector<Seen> fresh() const {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (!s.before) out.push_back(s);
        return out;
    }
    void runWatching(int steps) {
        for (int i = 0; i < steps; ++i) {
            h.step();
            watch();
        }
    }
    int shotsNamed(const char* name) const {
        int n = 0;
        for (const Seen& s : fresh())
            if (s.name == name) ++n;
        return n;
    }
    void reload() {
        h.press(0, KEY_DOWN);
        h.idle(0, 1);
        h.press(0, KEY_DOWN);
        h.press(0, KEY_DOWN | KEY_B);
        h.idle(0, 40);
        h.run(44);
    }
};

struct HandlerCase {
    bool air;
    KeyBits held, pressed;
    bool downDown;
    int action;
    bool facingLeft;
};

// Directions count only alone; the command wins over the buttons it uses.
TEST_F(Kobold, HandlersReadExactDirections) {
    const HandlerCase cases[] = {
        {false, 0, KEY_B, false, 96, false},
        {false, KEY_LEFT, KEY_B, false, 96, true},
        {false, KEY_LEFT | KEY_UP, KEY_B, false, 96, false},
        {false, KEY_LEFT, KEY_A, false, 142, true},
        {false, KEY_RIGHT, KEY_A, false, 142, false},
        {false, KEY_DOWN, KEY_A, false, 137, false},
        {false, KEY_DOWN | KEY_LEFT, KEY_A, false, 132, false},
        {false, 0, KEY_A, false, 132, false},
        {true, 0, KEY_A, false, 166, false},
        {true, 0, KEY_B, false, 166, false},
        {true, 0, KEY_Y, false, 41, false},
        {false, 0, KEY_B, true, 156, false},
        {false, 0, KEY_A, true, 186, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.held << " " << t.pressed << (t.air ? " air" : ""));
        LCharacter& c = spawnKobold(kControllerNone, 3);
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.velocity.y = -0.5f;
        c.pad = {t.held, t.pressed, 0};
        c.commands[kCmdDownDown].done = t.downDown ? 1 : 0;
        const bool started = c.typeOps->run(kOpButtonY, c) || c.typeOps->run(kOpButtonA, c) ||
                             c.typeOps->run(kOpButtonB, c);
        EXPECT_TRUE(started);
        EXPECT_EQ(c.actionNumber, t.action);
        EXPECT_EQ(c.facingLeft(), t.facingLeft);
        EXPECT_EQ(c.commands[kCmdDownDown].done, 0);
        if (t.action == 166) {
            EXPECT_FLOAT_EQ(c.velocity.y, -0.4f);
            EXPECT_EQ(c.animId, 4010);
        }
    }
}

// Reloads raise the load by one up to six; a volley fires one pellet per loaded shot, two action
// frames apart, and leaves one loaded.
TEST_F(Kobold, VolleyFiresEveryLoadedShotAndReloadStopsAtSix) {
    for (int reloads : {0, 2, 7}) {
        SCOPED_TRACE(reloads);
        koboldLoaded(me) = 1;
        for (int i = 0; i < reloads; ++i) reload();
        const int loaded = std::min(1 + reloads, int(kKoboldMostLoaded));
        EXPECT_EQ(koboldLoaded(me), loaded);
        startWatching();
        h.idle(0, 1);
        h.press(0, KEY_B);
        const std::size_t before = h.actions(0).size();
        runWatching(60);
        const std::vector<int> all = h.actions(0);
        EXPECT_TRUE(containsRun({all.begin() + std::ptrdiff_t(before ? before - 1 : 0), all.end()},
                                {96, 101, 104, 1}))
            << ::testing::PrintToString(all);
        EXPECT_EQ(shotsNamed("MudandouShot"), loaded);
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].step - seen[i - 1].step, 2);
        EXPECT_EQ(koboldLoaded(me), 1);
    }
}

// B held through the aim holds the sling (99) until it is let go.
TEST_F(Kobold, HeldBHoldsTheSling) {
    h.idle(0, 1);
    h.hold(0, KEY_B, 40);
    h.run(38);
    EXPECT_EQ(me.actionNumber, 99);
    h.run(6);
    EXPECT_TRUE(containsRun(h.actions(0), {96, 99, 101})) << ::testing::PrintToString(h.actions(0));
}

struct BombCase {
    const LStart* start;
    int mp;
    float rate;
    const char* shot;
};

// Each bomb costs 25 MP, paid once with its bomb at frame 39 (at time rate 2 too); short of it
// the throw plays without a bomb.
TEST_F(Kobold, BombsPayTwentyFiveMpOnce) {
    const BombCase cases[] = {
        {&startAction142Anim2210Stop, 25, 1, "Kobomb"},
        {&startAction142Anim2210Stop, 25, 2, "Kobomb"},
        {&startAction137Anim2410Stop, 25, 2, "Kobomb"},
        {&startAction132Anim2310Stop, 25, 1, "RapKobomb"},
        {&startAction132Anim2310Stop, 25, 2, "RapKobomb"},
        {&startAction142Anim2210Stop, 24, 1, "Kobomb"},
        {&startAction132Anim2310Stop, 24, 2, "RapKobomb"},
    };
    for (const BombCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.start->action << " " << t.mp << " " << t.rate);
        me.mp = std::int16_t(t.mp);
        me.timeScale = t.rate;
        startWatching();
        start(me, *t.start);
        runWatching(60);
        EXPECT_EQ(me.actionNumber, 1);
        const bool paid = t.mp >= kKoboldBombMp;
        EXPECT_EQ(me.mp, paid ? 0 : t.mp);
        EXPECT_EQ(shotsNamed(t.shot), paid ? 1 : 0);
        me.timeScale = 1;
    }
}

// The buried bomb costs 200 MP: placed, the kobold sets it until action frame 100 though its
// animation ended; without it nothing is placed and the setting ends with its animation.
TEST_F(Kobold, BuriedBombPaysTwoHundredMp) {
    for (int mp : {200, 199}) {
        SCOPED_TRACE(mp);
        me.mp = std::int16_t(mp);
        startWatching();
        h.press(0, KEY_DOWN);
        h.idle(0, 1);
        h.press(0, KEY_DOWN);
        h.press(0, KEY_DOWN | KEY_A);
        int setting = 0;
        for (int i = 0; i < 220; ++i) {
            h.step();
            watch();
            if (me.actionNumber == 187) ++setting;
        }
        EXPECT_TRUE(containsRun(h.actions(0), {186, 187, 188, 1}))
            << ::testing::PrintToString(h.actions(0));
        EXPECT_EQ(me.mp, mp >= 200 ? 0 : mp);
        EXPECT_EQ(shotsNamed("KoboldBigBomb"), mp >= 200 ? 1 : 0);
        if (mp >= 200)
            EXPECT_EQ(setting, 100);
        else
            EXPECT_LE(setting, 41);
    }
}

struct ThinkCase {
    float ahead, dy, dz;
    bool air;
    int loaded;
    KeyBits held, pressed;
    bool downDown;
};

// With the chance forced (aggressiveness 6 passes every rule) the first rule whose distances
// hold answers.
TEST_F(Kobold, ThinkRulesAsATable) {
    LCharacter& target = spawnKobold(kControllerNone, 3);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 6;
    const ThinkCase cases[] = {
        {3, 0, 0, false, 1, KEY_RIGHT, KEY_A, false},    // rolling bomb, held forward
        {7, 1.5f, 0, false, 1, 0, KEY_A, false},         // lobbed bomb
        {1.5f, 0, 0, false, 1, KEY_DOWN, KEY_A, false},  // low bomb
        {1.5f, 0.5f, 0, false, 1, 0, KEY_B, false},      // not the same floor: the volley
        {8, 0, 0, false, 1, KEY_UP, KEY_B, true},        // reload, the held word kept
        {8, 0, 0, false, 5, KEY_UP, 0, false},           // loaded enough
        {0.5f, 0, 0, false, 1, 0, KEY_B, false},         // volley
        {1, 0, 0, true, 1, 0, KEY_B, false},             // air attack
        {3, 0, 1.5f, false, 1, KEY_UP, 0, false},        // another lane
        {-3, 0, 0, false, 1, KEY_UP, 0, false},          // behind
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.ahead << " " << t.dy << " " << t.loaded);
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        target.position = {me.position.x + t.ahead, me.position.y + t.dy, me.position.z + t.dz};
        koboldLoaded(me) = std::int16_t(t.loaded);
        me.pad = {KEY_UP, 0, 0};
        me.commands[kCmdDownDown].done = 0;
        kobold_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.commands[kCmdDownDown].done, t.downDown ? 1 : 0);
    }
}

}  // namespace

}  // namespace kobold_test
