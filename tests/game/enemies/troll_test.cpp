// The trolls in the fight harness: the club combo on a
// hit and a miss, the rush loops the presses buy, the beam at its MP edge, the leap toward the
// lock-on target, the big troll's super armour and the think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/iruda.h"
#include "game/enemies/troll.h"
#include "game/enemies/troll_local.h"
#include "game/objects/object_classes.h"
#include "game/shots/effect_spawners.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace troll_test {
namespace {

// Clips whose windows stay shut, so that presses reach the updates, and long enough for the
// frames the trolls key to.
const std::vector<FightClip> kClips = {
    {2010, 16, false, true, 16, 0},    {2310, 20, false, true, 20, 0},
    {2320, 16, false, true, 16, 0},    {2340, 16, false, true, 16, 0},
    {2510, 118, false, false, 118, 0}, {2830, 4, false, false, 4, 0},
};

class Troll : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), kClips};
    LCharacter& me = h.spawn(kTrollsmallTypeId, 0, 1, 0, 1, false);

    void standAgain(LCharacter& c) {
        setIdleAction(c);
        c.contactFlags = kContactCollision | kContactOnGround;
        c.velocity = {};
        c.position.y = 0;
    }
};

// A swing that connects and a B during it: 65, 96, 98, idle. Without a hit: 65, 75, idle.
TEST_F(Troll, ClubComboGoesOnOnlyAfterAHit) {
    for (bool dummy : {true, false}) {
        SCOPED_TRACE(dummy);
        FightHarness f{enemyTypeRows(), kClips};
        LCharacter& t = f.spawn(kTrollsmallTypeId, 0, 1, 6.6f, 1, false);
        if (dummy) f.spawn(kIrudaTypeId, kControllerNone, 2, 7.6f, 1, true);
        f.idle(0, 2);
        f.press(0, KEY_B);
        f.idle(0, 9);
        f.press(0, KEY_B);
        f.run(80);
        const std::vector<int> seen = f.actions(0);
        if (dummy)
            EXPECT_TRUE(containsRun(seen, {65, 96, 98, 1})) << ::testing::PrintToString(seen);
        else
            EXPECT_TRUE(containsRun(seen, {65, 75, 1})) << ::testing::PrintToString(seen);
        EXPECT_EQ(t.actionNumber, 1);
    }
}

struct RushCase {
    int pressEvery;  // steps between presses during the rush (0: none)
    int loops;       // 69 or 71 begun, the first included
    bool fast;       // 71 seen
};

// Presses prolong the rush by at most five loops; more than five presses in one loop take the
// fast loop; without presses the rush ends after its first loop.
TEST_F(Troll, RushLoopsAsThePressesBuy) {
    const RushCase cases[] = {{0, 1, false}, {8, 6, false}, {2, 6, true}};
    for (const RushCase& t : cases) {
        SCOPED_TRACE(t.pressEvery);
        FightHarness f{enemyTypeRows(), kClips};
        LCharacter& c = f.spawn(kTrollsmallTypeId, 0, 1, -8, 1, false);
        f.run(2);
        c.pad = {KEY_RIGHT, KEY_B, 0};
        ASSERT_TRUE(trollsmall_handleButtonB(c));
        ASSERT_EQ(c.actionNumber, 68);
        c.pad = {};
        if (t.pressEvery > 0)
            for (int i = 0; i < 200; i += t.pressEvery) {
                f.press(0, KEY_B);
                f.idle(0, t.pressEvery - 1);
            }
        int loops = 0;
        std::uint16_t serial = 0;
        bool fast = false;
        for (int i = 0; i < 200 && c.actionNumber != 70; ++i) {
            f.step();
            const bool rushing = c.actionNumber == 69 || c.actionNumber == 71;
            if (rushing && c.actionSerial != serial) ++loops;
            if (rushing) serial = c.actionSerial;
            fast = fast || c.actionNumber == 71;
        }
        EXPECT_EQ(c.actionNumber, 70);
        EXPECT_EQ(loops, t.loops);
        EXPECT_EQ(fast, t.fast);
        EXPECT_GT(c.position.x, -8.0f);  // rushed right
    }
}

// The beam at action frame 20 spawns once and costs 200 MP with 200, nothing with 199; the
// action runs to 158 either way, at time rates 1 and 2, for both relatives.
TEST_F(Troll, BeamPaysTwoHundredAtItsEdge) {
    for (std::uint16_t type : {kTrollsmallTypeId, kTrollTypeId}) {
        for (float rate : {1.0f, 2.0f}) {
            for (int mp : {200, 199}) {
                SCOPED_TRACE(::testing::Message() << type << " rate " << rate << " mp " << mp);
                FightHarness f{enemyTypeRows(), kClips};
                LCharacter& c = f.spawn(type, 0, 1, 0, 1, false);
                f.run(2);
                c.maxMp = 999;
                c.mp = std::int16_t(mp);
                c.timeScale = rate;
                c.commands[kCmdDownRight].done = 1;
                c.pad = {0, KEY_A, 0};
                ASSERT_TRUE(trollsmall_handleCommand(c));
                ASSERT_EQ(c.actionNumber, 156);
                EXPECT_EQ(c.commands[kCmdDownRight].done, 0);
                EXPECT_EQ(startVariant(c), 1);
                const bool reached = f.runUntil([&] { return c.actionNumber == 158; }, 150);
                EXPECT_TRUE(reached);
                const bool paid = mp >= kTrollBeamMp;
                EXPECT_EQ(c.mp, paid ? mp - kTrollBeamMp : mp);
                const int shots = f.liveOfKind(ObjectKind::Shot) + f.liveOfKind(ObjectKind::Shot2);
                EXPECT_EQ(shots > 0, paid);  // the beam, or the flame wall it became
                EXPECT_EQ(f.recordCount("sound 77"), paid ? 1 : 0);
                EXPECT_EQ(f.recordCount("sound 79"), 1);
            }
        }
    }
}

struct LeapCase {
    float target;  // the lock-on target's x (0: none)
    float landFrom, landTo;
};

// With a lock-on target the leap lands near it, front or back (facing it first); without one
// it covers the distance of its own x speed.
TEST_F(Troll, LeapLandsNearTheLockOnTarget) {
    const LeapCase cases[] = {{9, 7.5f, 10.5f}, {-7, -8.5f, -5.5f}, {0, 3.0f, 6.0f}};
    for (const LeapCase& t : cases) {
        SCOPED_TRACE(t.target);
        FightHarness f{enemyTypeRows(), kClips};
        LCharacter& c = f.spawn(kTrollsmallTypeId, 0, 1, 0, 1, false);
        if (t.target != 0) {
            LCharacter& mark = f.spawn(kIrudaTypeId, kControllerNone, 2, t.target, 3, true);
            c.lockOnTarget = mark.handle;
            spawnLockOnEffect(&c.lockMarker, &mark);
        }
        f.run(2);
        c.commands[kCmdDownDown].done = 1;
        c.pad = {0, KEY_B, 0};
        ASSERT_TRUE(trollsmall_handleCommand(c));
        ASSERT_EQ(c.actionNumber, 186);
        EXPECT_EQ(c.facingLeft(), t.target < 0);
        ASSERT_TRUE(f.runUntil([&] { return c.actionNumber == 1; }, 300));
        const std::vector<int> seen = f.actions(0);
        EXPECT_TRUE(containsRun(seen, {186, 187, 188, 189, 190, 1}))
            << ::testing::PrintToString(seen);
        EXPECT_GE(c.position.x, t.landFrom);
        EXPECT_LE(c.position.x, t.landTo);
    }
}

// Landing while 188 plays goes straight to idle, without the landing action 190.
TEST_F(Troll, LeapLandingDuringItsTopGoesIdle) {
    FightHarness f{enemyTypeRows(), {{2830, 400, false, false, 400, 0}}};
    LCharacter& c = f.spawn(kTrollsmallTypeId, 0, 1, 0, 1, false);
    f.run(2);
    c.commands[kCmdDownDown].done = 1;
    c.pad = {0, KEY_A, 0};
    ASSERT_TRUE(trollsmall_handleCommand(c));
    ASSERT_TRUE(f.runUntil([&] { return c.actionNumber == 1; }, 300));
    EXPECT_TRUE(containsRun(f.actions(0), {186, 187, 188, 1}))
        << ::testing::PrintToString(f.actions(0));
}

// The big troll's armoured charge takes a blow without a reaction; standing, the same blow
// makes it flinch.
TEST_F(Troll, ArmouredChargeTakesBlowsWithoutAReaction) {
    for (bool charging : {true, false}) {
        SCOPED_TRACE(charging);
        FightHarness f{enemyTypeRows(), kClips};
        LCharacter& t = f.spawn(kTrollTypeId, kControllerNone, 2, 1.0f, 1, true);
        LCharacter& hitter = f.spawn(kIrudaTypeId, 0, 1, 0, 1, false);
        f.run(2);
        if (charging) {
            t.pad = {KEY_DOWN, KEY_A, 0};
            ASSERT_TRUE(troll_handleButtonA(t));
            ASSERT_EQ(t.actionNumber, 147);
            t.pad = {};
        }
        f.press(0, KEY_B);
        bool reacted = false;
        for (int i = 0; i < 20; ++i) {
            f.step();
            reacted = reacted || (t.actionNumber >= 43 && t.actionNumber <= 61);
        }
        EXPECT_LT(t.hp, t.maxHp);
        EXPECT_EQ(reacted, !charging);
        if (charging) EXPECT_EQ(t.actionNumber, 147);
        (void)hitter;
    }
}

struct ThinkCase {
    std::uint16_t type;
    float ahead;
    bool air, facingLeft;
    int mp;
    int doubleTap;  // a double-tap record already done (-1 none)
    KeyBits pressed;
    int command;  // the record set (-1 none)
};

// The rules with every chance passing (aggressiveness 101): the beam's bands while MP covers it
// (not while a double tap is pending for the small troll), then the swings, the leap, the air
// rules; nothing across lanes or behind.
TEST_F(Troll, ThinkRulesAsATable) {
    LCharacter& big = h.spawn(kTrollTypeId, kControllerNone, 1, 0, 1, false);
    LCharacter& target = h.spawn(kIrudaTypeId, kControllerNone, 2, 1, 1, true);
    const ThinkCase cases[] = {
        {24, 9, false, false, 200, -1, KEY_A, kCmdDownRight},
        {24, 9, false, true, 200, -1, KEY_A, kCmdDownLeft},
        {24, 9, false, false, 199, -1, 0, -1},
        {24, 4, false, false, 200, -1, KEY_B, kCmdDownRight},
        {24, 4, false, false, 200, kCmdRightRight, 0, -1},
        {24, 1.5f, false, false, 0, -1, KEY_B, -1},
        {24, 2.5f, false, false, 0, -1, KEY_A, -1},
        {24, 6, false, false, 0, -1, KEY_A, kCmdDownDown},
        {24, 1, true, false, 0, -1, KEY_B, -1},
        {24, -1, false, false, 200, -1, 0, -1},
        {23, 5, false, false, 200, -1, KEY_B, kCmdDownRight},
        {23, 9, false, true, 200, -1, KEY_A, kCmdDownLeft},
        {23, 5, false, false, 200, kCmdRightRight, KEY_B, kCmdDownRight},
        {23, 2, false, false, 0, -1, KEY_A, -1},
        {23, 7, false, false, 0, -1, KEY_A, kCmdDownDown},
        {23, 1, true, false, 0, -1, KEY_B, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.type << " ahead " << t.ahead << " mp " << t.mp);
        LCharacter& c = t.type == kTrollTypeId ? big : me;
        setFacingLeft(c, t.facingLeft);
        c.position = {0, t.air ? 2.0f : 0.0f, -1.6f};
        target.position = {t.facingLeft ? -t.ahead : t.ahead, 0, -1.6f};
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.maxMp = 999;
        c.mp = std::int16_t(t.mp);
        c.ai.aiTarget = target.handle;
        c.ai.aggressiveness = 101;
        c.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : c.commands) r.done = 0;
        if (t.doubleTap >= 0) c.commands[t.doubleTap].done = 1;
        if (t.type == kTrollTypeId)
            troll_think(c);
        else
            trollsmall_think(c);
        EXPECT_EQ(c.pad.pressed, t.pressed);
        for (int r : {kCmdDownLeft, kCmdDownRight, kCmdDownDown})
            EXPECT_EQ(c.commands[r].done, r == t.command ? 1 : 0) << r;
        if (t.pressed) EXPECT_EQ(c.pad.held, 0u);
    }
    target.position = {1, 0, 3.2f};  // another lane
    me.position = {0, 0, -1.6f};
    me.contactFlags = kContactCollision | kContactOnGround;
    me.pad = {};
    trollsmall_think(me);
    EXPECT_EQ(me.pad.pressed, 0u);
}

}  // namespace

}  // namespace troll_test
