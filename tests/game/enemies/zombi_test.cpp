// The zombie in the fight harness: the claw combo on a hit and a miss, the
// spitting hops and the roar at their MP edges, one air spin per jump, the steerable air attack
// and the think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/iruda.h"
#include "game/enemies/zombi.h"
#include "game/enemies/zombi_local.h"
#include "game/objects/object_classes.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace zombi_test {
namespace {

// Clips long enough for the frames the zombie keys to; the fall opens its windows so that the
// air handlers run, the claw's stay shut so that presses reach its update.
const std::vector<FightClip> kClips = {
    {2010, 16, false, true, 16, 0},  {2220, 30, false, false, 30, 0},
    {2620, 32, false, false, 32, 0}, {2310, 50, false, false, 50, 0},
    {4010, 40, false, true, 40, 0},  {1040, 40, true, false, 0, 0xe0},
};

class Zombi : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), kClips};
    LCharacter& me = h.spawn(kZombiTypeId, 0, 1, 0, 1, false);

    void toAir(float y) {
        me.position.y = y;
        me.velocity = {};
        setFallAction(me);
    }
};

// A claw that connects and a B during it: 65, 96, idle. Without a hit: 65, 66, idle.
TEST_F(Zombi, ClawComboGoesOnOnlyAfterAHit) {
    for (bool dummy : {true, false}) {
        SCOPED_TRACE(dummy);
        FightHarness f{enemyTypeRows(), kClips};
        LCharacter& z = f.spawn(kZombiTypeId, 0, 1, 6.6f, 1, false);
        if (dummy) f.spawn(kIrudaTypeId, kControllerNone, 2, 7.6f, 1, true);
        f.idle(0, 2);
        f.press(0, KEY_B);
        f.idle(0, 9);
        f.press(0, KEY_B);
        f.run(60);
        const std::vector<int> seen = f.actions(0);
        EXPECT_TRUE(
            containsRun(seen, dummy ? std::vector<int>{65, 96, 1} : std::vector<int>{65, 66, 1}))
            << ::testing::PrintToString(seen);
        EXPECT_EQ(z.actionNumber, 1);
    }
}

struct SpitCase {
    KeyBits held;
    int action;  // the spitting hop
};

// Each hop spits one blob and pays 50 once with 50 MP (at time rate 2 too); with 49 it hops
// without a blob, and MP stays.
TEST_F(Zombi, SpitHopsPayFiftyAtTheirEdge) {
    for (const SpitCase& s : {SpitCase{0, 143}, SpitCase{KEY_DOWN, 157}}) {
        for (float rate : {1.0f, 2.0f}) {
            for (int mp : {50, 49}) {
                SCOPED_TRACE(::testing::Message() << s.action << " rate " << rate << " mp " << mp);
                FightHarness f{enemyTypeRows(), kClips};
                LCharacter& z = f.spawn(kZombiTypeId, 0, 1, 0, 1, false);
                f.run(2);
                z.maxMp = 999;
                z.mp = std::int16_t(mp);
                z.timeScale = rate;
                z.pad = {s.held, KEY_A, 0};
                ASSERT_TRUE(zombi_handleButtonA(z));
                z.pad = {};
                ASSERT_TRUE(f.runUntil([&] { return z.actionNumber == s.action; }, 120));
                int most = 0;
                ASSERT_TRUE(f.runUntil(
                    [&] {
                        most = std::max(most, f.liveNamed("DokuShot"));
                        return z.actionNumber != s.action;
                    },
                    200));
                const bool paid = mp >= kZombiSpitMp;
                EXPECT_EQ(z.mp, paid ? 0 : mp);
                EXPECT_EQ(f.recordCount("sound 78"), paid ? 1 : 0);
                EXPECT_EQ(most, paid ? 1 : 0);
            }
        }
    }
}

// The roar plays its sound either way; with 300 MP it doubles the Attack and costs 300 (once at
// time rate 2 too), with 299 it gives nothing, shows no rings and costs nothing.
TEST_F(Zombi, RoarPaysThreeHundredAtItsEdge) {
    for (float rate : {1.0f, 2.0f}) {
        for (int mp : {300, 299}) {
            SCOPED_TRACE(::testing::Message() << "rate " << rate << " mp " << mp);
            FightHarness f{enemyTypeRows(), kClips};
            LCharacter& z = f.spawn(kZombiTypeId, 0, 1, 0, 1, false);
            f.run(2);
            z.maxMp = 999;
            z.mp = std::int16_t(mp);
            z.timeScale = rate;
            z.work.word = 1;  // a stale value of the last action
            z.pad = {KEY_DOWN, KEY_B, 0};
            ASSERT_TRUE(zombi_handleButtonB(z));
            ASSERT_EQ(z.actionNumber, 132);
            z.pad = {};
            int rings = 0;
            ASSERT_TRUE(f.runUntil(
                [&] {
                    rings = std::max(rings, f.liveOfKind(ObjectKind::Effect));
                    return z.actionNumber == 1;
                },
                100));
            if (mp < kZombiRoarMp) EXPECT_EQ(rings, 0);
            const bool paid = mp >= kZombiRoarMp;
            EXPECT_EQ(z.mp, paid ? 0 : mp);
            EXPECT_EQ(z.modifierKind, paid ? 1 : 0);
            if (rate == 1) EXPECT_EQ(f.recordCount("sound 89"), 1);
        }
    }
}

// One air spin per stay in the air: a second A in the same jump does nothing; after a step on
// the ground (the command handler) the next jump spins again.
TEST_F(Zombi, OneAirSpinPerJump) {
    h.run(2);
    toAir(3);
    h.press(0, KEY_A);
    h.run(1);
    ASSERT_EQ(me.actionNumber, 162);
    EXPECT_EQ(me.typeWork.airCounters[2], 1);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 15; }, 60));
    h.press(0, KEY_A);
    h.run(1);
    EXPECT_EQ(me.actionNumber, 15);
    ASSERT_TRUE(h.runUntil([&] { return onGround(me); }, 200));
    me.pad = {};
    EXPECT_FALSE(zombi_handleCommand(me));
    EXPECT_EQ(me.typeWork.airCounters[2], 0);
    toAir(3);
    h.press(0, KEY_A);
    h.run(1);
    EXPECT_EQ(me.actionNumber, 162);
}

// The air attack drifts with its start velocity until an arrow steers it; from then on it
// moves only while left or right alone is held.
TEST_F(Zombi, AirAttackDriftsUntilSteered) {
    h.run(2);
    toAir(4);
    me.velocity.x = 0.05f;
    me.pad = {0, KEY_B, 0};
    ASSERT_TRUE(zombi_handleButtonB(me));
    ASSERT_EQ(me.actionNumber, 78);
    me.pad = {};
    float x = me.position.x;
    h.run(3);
    EXPECT_GT(me.position.x, x + 0.1f);
    EXPECT_EQ(me.connectLatch, 0);
    h.hold(0, KEY_LEFT, 2);
    x = me.position.x;
    h.run(2);
    EXPECT_EQ(me.connectLatch, 1);
    EXPECT_LT(me.position.x, x - 0.1f);  // twice the hop speed a step
    x = me.position.x;
    h.run(3);
    EXPECT_FLOAT_EQ(me.position.x, x);
    EXPECT_EQ(me.actionNumber, 78);
}

struct ThinkCase {
    float ahead, dy;
    bool air;
    std::int16_t cooldown;
    KeyBits held, pressed;
};

TEST_F(Zombi, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kIrudaTypeId, kControllerNone, 2, 1, 1, true);
    const ThinkCase cases[] = {
        {5, 0, false, 0, KEY_DOWN, KEY_B},   // the roar
        {5, 0, false, 30, 0, 0},             // cooling down, beyond the other bands
        {1, 0, false, 0, KEY_DOWN, KEY_A},   // the back hop
        {3, 0, false, 0, KEY_RIGHT, KEY_A},  // toward and A
        {9, 0, false, 0, 0, 0},
        {2, 0, true, 0, 0, KEY_B},
        {-1, 0, false, 0, 0, 0},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << "ahead " << t.ahead << " cooldown " << t.cooldown);
        me.position = {0, t.air ? 2.0f : 0.0f, -1.6f};
        target.position = {t.ahead, (t.air ? 2.0f : 0.0f) + t.dy, -1.6f};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.ai.aiTarget = target.handle;
        me.ai.aggressiveness = 101;
        me.ai.thinkCooldown = t.cooldown;
        me.pad = {KEY_UP, 0, 0};
        zombi_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        if (t.pressed) EXPECT_EQ(me.pad.held, t.held);
    }
}

}  // namespace

}  // namespace zombi_test
