// The king in the fight harness: his command handler
// without leaps, the A chain cut after 110, the spell's 50-damage flare, the short advance of
// his dash and his think rules as the knight's with the leap rules left out.
#include <gtest/gtest.h>

#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/king.h"
#include "game/fighters/dknight.h"
#include "game/fighters/knight_test_support.h"

namespace king_test {
namespace {

class King : public KnightFight {
protected:
    King() : KnightFight(enemyTypeRows(), kKingTypeId) {}
};

struct CommandCase {
    bool air;
    int command, leaps;
    bool started;
    int action;
};

// Only the short dash on the ground and the air shot: down-down starts nothing anywhere and the
// leap count is left alone.
TEST_F(King, CommandHandlerHasNoLeap) {
    const CommandCase cases[] = {
        {false, kCmdDownLeft, 1, true, 191},
        {false, kCmdDownDown, 1, false, 1},
        {false, -1, 1, false, 1},
        {true, kCmdRightRight, 1, true, 217},
        {true, kCmdDownDown, 0, false, 1},
    };
    for (const CommandCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.command << (t.air ? " air" : " ground"));
        standAt(0);
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.typeWork.airCounters[2] = std::int16_t(t.leaps);
        for (CommandRecord& r : me.commands) r.done = 0;
        if (t.command >= 0) me.commands[std::size_t(t.command)].done = 1;
        me.pad = {0, KEY_A, 0};
        EXPECT_EQ(king_handleCommand(me), t.started);
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.typeWork.airCounters[2], t.leaps);
    }
}

// With hits and A pressed throughout, the chain runs 76, 108, 110 and ends in 111 and standing.
TEST_F(King, AChainStopsAfterItsThirdCut) {
    h.spawn(kKingTypeId, kControllerNone, 2, 7.7f, 1, true);
    h.idle(0, 2);
    ASSERT_TRUE(h.mashTo(me, 110, KEY_A));
    int n = 0;
    ASSERT_TRUE(runUntil([&] {
        h.press(0, n++ % 2 ? KEY_A : 0);
        return me.actionNumber == 1;
    }));
    EXPECT_TRUE(containsRun(h.actions(0), {76, 108, 110, 111, 1}))
        << ::testing::PrintToString(h.actions(0));
    EXPECT_FALSE(containsRun(h.actions(0), {112}));
}

// The king's cluster flare carries damage 50 and costs the knight's 200 MP.
TEST_F(King, SpellFlareDoes50Damage) {
    me.maxMp = 300;
    me.mp = 250;
    start(me, startAction132Anim2510Stop);
    ASSERT_TRUE(runUntil([&] { return animationFinished(me); }));
    const std::vector<ObjectHandle> before = shotHandles();
    h.step();
    const std::vector<LShot*> cast = shots(before);
    ASSERT_EQ(cast.size(), 1u);
    EXPECT_EQ(cast.front()->damage, 50);
    EXPECT_EQ(me.mp, 50);
}

// The dash command gives only the advance of 191: 0.03 a step from frame 10, then standing.
TEST_F(King, DashIsAShortAdvance) {
    standAt(0);
    start(me, startAction191Anim3510Stop);
    ASSERT_TRUE(runUntil([&] { return me.frameInfo.frameIndex == 12; }));
    const float x = me.position.x;
    h.step();
    EXPECT_NEAR(me.position.x - x, 0.03f, 1e-4f);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 191; }));
    EXPECT_EQ(me.actionNumber, 1);
}

// The knight's rules without the two leap rules, and the dash rule from 0 to 3 ahead.
TEST_F(King, ThinkRulesAreTheKnightsLessTheLeaps) {
    std::vector<int> ids;
    for (const LThinkRule& r : kingThinkRules()) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    me.contactFlags = kContactCollision | kContactOnGround;
    setFacingLeft(me, false);
    const LThinkView near{2.5f, 0, 0, true};
    const LThinkView far{5.0f, 0, 0, true};
    for (const LThinkRule& r : kingThinkRules()) {
        if (r.id != 11) continue;
        EXPECT_TRUE(thinkRuleHolds(r, near, me));
        EXPECT_FALSE(thinkRuleHolds(r, far, me));
    }
}

}  // namespace

}  // namespace king_test
