// The camera-target melee set in the fight harness: its B handler by the current
// animation, its direction handler table, the chains the borrowing types run, and its think.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/enemies/empty.h"
#include "game/enemies/enemy_type_rows.h"
#include "support/fight_harness.h"

namespace empty_test {
namespace {

class Empty : public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows()};
    LCharacter& me = h.spawn(kEmptyTypeId, 0, 1, 0, 1, false);

    LCharacter& onGroundWith(KeyBits held, KeyBits pressed) {
        LCharacter& c = h.spawn(kEmptyTypeId, 0, 1, 0, 1, false);
        c.contactFlags = kContactCollision | kContactOnGround;
        c.pad = {held, pressed, 0};
        return c;
    }
};

struct ButtonBCase {
    std::uint16_t anim;
    std::uint8_t comboStep;
    KeyBits held;
    bool started;
    int action;
};

// On the ground the current animation decides: during the aimed jab only combo step 1 finishes
// the combo; during the chain's later swings nothing; otherwise B alone jabs.
TEST_F(Empty, ButtonBByTheCurrentAnimation) {
    const ButtonBCase cases[] = {
        {2010, 1, 0, true, 75}, {2010, 0, 0, false, 0},      {2050, 1, 0, false, 0},
        {1010, 0, 0, true, 65}, {1010, 0, KEY_UP, false, 0},
    };
    for (const ButtonBCase& t : cases) {
        SCOPED_TRACE(t.anim);
        LCharacter& c = onGroundWith(t.held, KEY_B);
        c.animId = t.anim;
        c.comboStep = t.comboStep;
        EXPECT_EQ(empty_handleButtonB(c), t.started);
        if (t.started) EXPECT_EQ(c.actionNumber, t.action);
    }
    // In the air the rise (13) is halved first.
    LCharacter& c = onGroundWith(0, KEY_B);
    c.contactFlags = kContactCollision;
    c.actionNumber = 13;
    c.velocity.y = 0.2f;
    EXPECT_TRUE(empty_handleButtonB(c));
    EXPECT_EQ(c.actionNumber, 78);
    EXPECT_FLOAT_EQ(c.velocity.y, 0.025f);  // halved, then the swing's quarter
}

struct DirectionCase {
    KeyBits held, pressed;
    int action;
    bool faceLeft;
};

TEST_F(Empty, DirectionButtonsAsATable) {
    const DirectionCase cases[] = {
        {KEY_UP, KEY_B, 132, false},          {KEY_DOWN, KEY_B, 137, false},
        {KEY_LEFT, KEY_A, 142, true},         {KEY_RIGHT, KEY_A, 142, false},
        {KEY_UP, KEY_A, 147, false},          {KEY_DOWN, KEY_A, 156, false},
        {KEY_UP | KEY_LEFT, KEY_A, 0, false}, {0, KEY_A, 0, false},
    };
    for (const DirectionCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.held << " " << t.pressed);
        LCharacter& c = onGroundWith(t.held, t.pressed);
        EXPECT_EQ(empty_handleDirectionButtons(c), t.action != 0);
        if (t.action) {
            EXPECT_EQ(c.actionNumber, t.action);
            EXPECT_EQ(c.facingLeft(), t.faceLeft);
        }
    }
}

// The chains of the borrowing types: 162 -> 163 -> 164 -> idle and 147 -> 148 -> idle.
TEST_F(Empty, ChainsRunToIdle) {
    h.run(2);
    start(me, startAction162Anim3410TurnAfter);
    h.run(80);
    EXPECT_TRUE(containsRun(h.actions(0), {162, 163, 164, 1}))
        << testing::PrintToString(h.actions(0));
    start(me, startAction147Anim2510TurnAfter);
    h.run(60);
    EXPECT_TRUE(containsRun(h.actions(0), {147, 148, 1})) << testing::PrintToString(h.actions(0));
}

struct ThinkCase {
    float ahead, dy;
    bool air;
    KeyBits held, pressed;
    bool tap;
};

// Every chance forced: the first rule that holds writes the pad.
TEST_F(Empty, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kEmptyTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 25;
    const ThinkCase cases[] = {
        {1.5f, 0, false, 0, KEY_B, true},        // the forward tap comes first
        {-1, 0, false, KEY_DOWN, KEY_B, false},  // behind but close
        {-1.5f, 0, false, 0, 0, false},          // behind, out of reach
        {1, -2, false, KEY_UP, KEY_B, false},    // well below {0.5f, 0, true, 0, KEY_B, false},
        {3, 2, true, KEY_RIGHT, KEY_B, false},  {-0.5f, 0, true, 0, 0, false},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.ahead << " " << t.dy << (t.air ? " air" : ""));
        target.position = {t.ahead, t.dy, me.position.z};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {};
        me.commands[kCmdRightRight].done = 0;
        empty_think(me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.commands[kCmdRightRight].done, t.tap ? 1 : 0);
    }
}

}  // namespace

}  // namespace empty_test
