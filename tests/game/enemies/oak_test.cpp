// The oak (type 25) in the fight harness: its handlers as a table, the guard
// walk with its turn, the rising strike and the hop with their velocities, the air attack's
// three stages, the re-entry rule, the fall off a ledge, and the think bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/oak.h"
#include "game/enemies/oak_moves.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"

namespace oak_test {
namespace {

class Oak : public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), {{3420, 32, true}, {2820, 24}}};
    LCharacter& me = h.spawn(kOakTypeId, 0, 1, 0, 1, false);
};

struct HandlerCase {
    bool air;
    KeyBits held, pressed;
    bool downDown;
    int slot;
    int action;  // 0: nothing started
    int anim;
    bool faceLeft;
};

// Pad input to action and animation numbers: a direction counts only when it is the only one
// held; the down-down flag is consumed by the command it starts.
TEST_F(Oak, HandlersAsATable) {
    const HandlerCase cases[] = {
        {false, KEY_LEFT, KEY_B, false, kOpButtonB, 142, 2210, true},
        {false, KEY_RIGHT, KEY_B, false, kOpButtonB, 142, 2210, false},
        {false, KEY_DOWN, KEY_B, false, kOpButtonB, 132, 2310, false},
        {false, KEY_DOWN | KEY_LEFT, KEY_B, false, kOpButtonB, 65, 2010, true},  // the jab turns
        {false, 0, KEY_B, false, kOpButtonB, 65, 2010, false},
        {true, 0, KEY_B, false, kOpButtonB, 79, 4010, false},
        {false, KEY_LEFT, KEY_A, false, kOpButtonA, 156, 2610, true},
        {false, KEY_DOWN, KEY_A, false, kOpButtonA, 186, 3510, false},
        {false, 0, KEY_A, false, kOpButtonA, 137, 2410, false},
        {false, 0, KEY_Y, false, kOpButtonA, 41, 2710, false},
        {true, 0, KEY_A, false, kOpButtonA, 174, 4110, false},
        {true, 0, KEY_Y, false, kOpButtonA, 0, 0, false},
        {false, 0, KEY_B, true, kOpButtonY, 147, 2510, false},
        {false, 0, KEY_A, true, kOpButtonY, 191, 2810, false},
        {false, 0, KEY_Y, true, kOpButtonY, 0, 0, false},
        {true, 0, KEY_B, true, kOpButtonY, 0, 0, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(testing::Message()
                     << "held " << t.held << " pressed " << t.pressed
                     << (t.downDown ? " down-down" : "") << (t.air ? " air" : ""));
        LCharacter& c = h.spawn(kOakTypeId, 0, 1, 0, 1, false);
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.pad = {t.held, t.pressed, 0};
        c.velocity = {0.05f, 0.02f, 0.02f};
        c.commands[kCmdDownDown].done = t.downDown ? 1 : 0;
        EXPECT_EQ(c.typeOps->run(LCharaOpSlot(t.slot), c), t.action != 0);
        if (t.downDown) EXPECT_EQ(c.commands[kCmdDownDown].done, t.action ? 0 : 1);
        if (!t.action) continue;
        EXPECT_EQ(c.actionNumber, t.action);
        EXPECT_EQ(c.animId, t.anim);
        EXPECT_EQ(c.facingLeft(), t.faceLeft);
        if (t.action == 147) {
            EXPECT_FLOAT_EQ(c.velocity.x, 0);
            EXPECT_FLOAT_EQ(c.velocity.y, kOakRise);
            EXPECT_FLOAT_EQ(c.velocity.z, 0);
        } else if (t.action != 41) {
            EXPECT_FLOAT_EQ(c.velocity.x, 0);
        }
    }
}

// The jab with nobody in reach stores handle 0 and still attacks.
TEST_F(Oak, JabWithNobodyInReachStillAttacks) {
    me.pad = {0, KEY_B, 0};
    me.work.float1 = 77;
    ASSERT_TRUE(oak_handleButtonB(me));
    EXPECT_EQ(me.actionNumber, 65);
    EXPECT_EQ(me.work.float1, 0);
    EXPECT_EQ(me.work.word, 8);
}

// Guard held with a direction walks slowly while guarding; turning plays the guard turn
// first; releasing the direction returns to the guard hold, releasing the guard ends it.
TEST_F(Oak, GuardWalkTurnsAndEnds) {
    h.idle(0, 2);
    h.hold(0, KEY_L, 12);
    h.hold(0, KEY_L | KEY_RIGHT, 20);
    h.run(14);
    ASSERT_EQ(me.actionNumber, 27) << testing::PrintToString(h.actions(0));
    const float x0 = me.position.x;
    h.run(20);
    EXPECT_EQ(me.actionNumber, 163);
    EXPECT_EQ(me.guardState, 1);
    const float step = speedFactor(me) * me.typeParam->walkSpeed / 1.5f;
    EXPECT_NEAR(me.position.x - x0, 19 * step, 2 * step);
    h.hold(0, KEY_L | KEY_LEFT, 30);
    h.run(30);
    EXPECT_TRUE(containsRun(h.actions(0), {163, 162, 163})) << testing::PrintToString(h.actions(0));
    EXPECT_TRUE(me.facingLeft());
    h.hold(0, KEY_L, 4);
    h.run(4);
    EXPECT_EQ(me.actionNumber, 27);
    h.hold(0, KEY_L | KEY_LEFT, 4);
    h.hold(0, KEY_LEFT, 4);
    h.run(8);
    EXPECT_TRUE(containsRun(h.actions(0), {27, 163, 29})) << testing::PrintToString(h.actions(0));
}

// The hop leaves at 0.1 forward and 0.1 up after its wind-up; the air attack runs its three
// stages without landing in between, then lands into idle.
TEST_F(Oak, HopAndAirAttackStages) {
    me.commands[kCmdDownDown].done = 1;
    me.pad = {0, KEY_A, 0};
    ASSERT_TRUE(oak_handleCommand(me));
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 192; }));
    EXPECT_EQ(me.animId, 2820);
    EXPECT_GT(me.velocity.x, 0.09f);
    EXPECT_LE(me.velocity.x, kOakHop);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }, 300));

    LCharacter& air = h.spawn(kOakTypeId, 1, 1, 4, 1, false);
    air.position.y = 30;
    air.contactFlags = kContactCollision;
    h.press(1, KEY_A);
    ASSERT_TRUE(h.runUntil([&] { return air.actionNumber == 174; }));
    EXPECT_EQ(air.animId, 4110);
    ASSERT_TRUE(h.runUntil([&] { return air.actionNumber == 1; }, 400));
    EXPECT_TRUE(containsRun(h.actions(1), {174, 175, 176})) << testing::PrintToString(h.actions(1));
}

// 132 has no re-entry test and restarts; 186 keeps running when asked again.
TEST_F(Oak, ReentryRule) {
    start(me, startAction132Anim2310AlwaysStop);
    h.run(4);
    start(me, startAction132Anim2310AlwaysStop);
    EXPECT_EQ(me.actionFrame, 0);
    start(me, startAction186Anim3510Stop);
    h.run(4);
    const std::int16_t frame = me.actionFrame;
    start(me, startAction186Anim3510Stop);
    EXPECT_EQ(me.actionFrame, frame);
    oak_startGuardWalk163(me);
    h.run(2);
    me.guardState = 0;
    oak_startGuardWalk163(me);  // refused, but the guard is set
    EXPECT_EQ(me.guardState, 1);
}

TEST_F(Oak, GroundMovesFallOffALedge) {
    for (LActionUpdate update :
         {oak_updateGuardTurn162, oak_updateGuardWalk163, oak_updateHopWindup191}) {
        LCharacter& c = h.spawn(kOakTypeId, 4, 1, 0, 1, false);
        c.contactFlags = kContactCollision;
        update(c);
        EXPECT_EQ(c.actionNumber, 15);
        EXPECT_EQ(c.animId, 1040);
    }
}

struct ThinkCase {
    float ahead, dy;
    bool air;
    KeyBits held, pressed;
    bool downDown;
};

// Every chance forced (aggressiveness 11): the first band whose distances hold decides.
TEST_F(Oak, ThinkBandsAsATable) {
    LCharacter& target = h.spawn(kOakTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const ThinkCase cases[] = {
        {1, 1.5f, false, KEY_DOWN, KEY_B, false},  // band 1: another height
        {3, 0, false, KEY_RIGHT, KEY_B, false},    // band 2: the same height
        {3, 0.5f, false, KEY_UP, 0, false},        // neither
        {1, 0, false, 0, KEY_A, false},            // band 3
        {3.5f, 1.5f, false, KEY_UP, KEY_A, true},  // band 6
        {2.5f, 0, true, 0, KEY_B, false},          // air
        {3.5f, 0, true, KEY_UP, 0, false},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.ahead << " " << t.dy << (t.air ? " air" : ""));
        target.position = {t.ahead, t.dy, me.position.z};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {KEY_UP, 0, 0};
        me.commands[kCmdDownDown].done = 0;
        oak_think(me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.commands[kCmdDownDown].done, t.downDown ? 1 : 0);
    }
    me.ai.aggressiveness = 0;
    target.position = {1, 0, me.position.z};
    me.contactFlags = kContactCollision | kContactOnGround;
    for (int i = 0; i < 200; ++i) {
        me.pad = {};
        oak_think(me);
        ASSERT_EQ(me.pad.pressed, 0u);
    }
}

// A computer oak under the harness's fixed seed walks up to a dummy and hits it.
TEST_F(Oak, ComputerOakAttacksADummy) {
    LCharacter& dummy = h.spawn(kOakTypeId, kControllerNone, 2, 1.2f, 1, true);
    LCharacter& cpu = h.spawn(kOakTypeId, 5, 3, -0.5f, 1, false);
    cpu.ai.aiTarget = dummy.handle;
    cpu.ai.aggressiveness = 1;
    h.run(200);
    EXPECT_LT(dummy.hp, dummy.maxHp);
}

}  // namespace

}  // namespace oak_test
