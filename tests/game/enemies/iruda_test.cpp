// The iruda in the fight harness: its chain goes on only after hits, its lunge and command
// attack, its think rules, and a computer iruda against a dummy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/iruda.h"
#include "support/fight_harness.h"
#include "support/think_cases.h"

namespace iruda_test {
namespace {

class Iruda : public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows()};
    LCharacter& me = h.spawn(kIrudaTypeId, 0, 1, 0, 1, false);

    // B pressed every third step for n steps.
    void mashB(int steps) {
        for (int i = 0; i < steps; i += 3) {
            h.press(0, KEY_B);
            h.idle(0, 2);
        }
    }
};

// Against a dummy every hit lets the next B go on: 65, 67, 69, 71, 73, then idle (the last
// hit has no successor).
TEST_F(Iruda, ChainGoesOnThroughFiveHitsAgainstADummy) {
    // The dummy stands against the wall, so that no hit pushes it out of reach.
    me.position.x = 6.6f;
    h.spawn(kIrudaTypeId, kControllerNone, 2, 7.7f, 1, true);
    h.idle(0, 2);
    mashB(150);
    h.run(160);
    EXPECT_TRUE(containsRun(h.actions(0), {65, 67, 69, 71, 73, 1}))
        << ::testing::PrintToString(h.actions(0));
}

// With nothing to hit the first attack ends in its recovery with step 0 and B starts nothing
// through the chain: the next attack is a new 65.
TEST_F(Iruda, ChainEndsInTheRecoveryOnAMiss) {
    h.idle(0, 2);
    mashB(60);
    h.run(60);
    const std::vector<int> actions = h.actions(0);
    EXPECT_TRUE(containsRun(actions, {65, 66})) << ::testing::PrintToString(actions);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), 67), 0);
}

TEST_F(Iruda, LungeMovesForwardThenRecovers) {
    h.idle(0, 2);
    h.press(0, KEY_A);
    h.run(60);
    EXPECT_TRUE(containsRun(h.actions(0), {162, 163, 1})) << ::testing::PrintToString(h.actions(0));
    // 0.03 a step while the animation frame is below 10.
    EXPECT_GT(me.position.x, 0.26f);
    EXPECT_LT(me.position.x, 0.31f);
}

// A command completed through the real matcher serves once, within 20 steps.
TEST_F(Iruda, CommandServesOnceWithinTwentySteps) {
    h.idle(0, 2);
    h.press(0, KEY_DOWN);
    h.press(0, KEY_DOWN | KEY_LEFT);
    h.idle(0, 5);
    h.press(0, KEY_B);
    h.run(40);
    EXPECT_TRUE(containsRun(h.actions(0), {132, 1})) << ::testing::PrintToString(h.actions(0));
    EXPECT_TRUE(me.facingLeft());
    EXPECT_EQ(me.commands[kCmdDownLeft].done, 0);
    h.press(0, KEY_A);  // the command was used: the lunge
    h.run(2);
    EXPECT_EQ(me.actionNumber, 162);
}

TEST_F(Iruda, CommandLapsesAfterTwentySteps) {
    h.idle(0, 2);
    h.press(0, KEY_DOWN);
    h.press(0, KEY_DOWN | KEY_RIGHT);
    h.idle(0, 24);
    h.press(0, KEY_B);
    h.run(30);
    EXPECT_EQ(me.actionNumber, 65);
}

struct ThinkCase {
    float targetX, targetZ;
    bool air;
    KeyBits pressed;
    bool forwardTap;
};

// The rules with the chance forced (aggressiveness 3 passes every rule): the lunge below 2.0,
// the forward tap with A below 2.5, nothing beyond, behind, across lanes or in the air.
TEST_F(Iruda, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kIrudaTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 3;
    const ThinkCase cases[] = {
        {1.0f, -1.6f, false, KEY_A, false}, {2.2f, -1.6f, false, KEY_A, true},
        {3.0f, -1.6f, false, 0, false},     {-1.0f, -1.6f, false, 0, false},
        {1.0f, -3.2f, false, 0, false},     {1.0f, -1.6f, true, 0, false}};
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(t.targetX);
        target.position = {t.targetX, 0, t.targetZ};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {KEY_UP, 0, 0};
        me.commands[kCmdRightRight].done = 0;
        iruda_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.commands[kCmdRightRight].done, t.forwardTap ? 1 : 0);
        if (t.pressed) EXPECT_EQ(me.pad.held, t.forwardTap ? KEY_UP : 0);
    }
    expectNoPressWithoutChance(me, target, iruda_think, {1.0f, 0, -1.6f});
}

// A computer iruda under a fixed seed walks into reach and attacks a dummy.
TEST_F(Iruda, ComputerIrudaAttacksADummy) {
    const auto [dummy, cpu] = h.computerAgainstDummy(kIrudaTypeId, -1.0f, kIrudaTypeId, 1.2f);
    h.run(120);
    const std::vector<int> actions = h.actions(2);
    EXPECT_TRUE(std::count(actions.begin(), actions.end(), 65) +
                    std::count(actions.begin(), actions.end(), 162) >
                0)
        << ::testing::PrintToString(actions);
    EXPECT_LT(dummy.hp, dummy.maxHp);
}

}  // namespace

}  // namespace iruda_test
