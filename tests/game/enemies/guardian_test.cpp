// The guardian in the fight harness: its command handler as a table, the double
// dash after an A command, the power-up's price paid once (also at time rate 2), the computer's
// charge hold it shares with dknight2, its think rule for the power-up and its translucent body.
#include <gtest/gtest.h>

#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/guardian.h"
#include "game/fighters/dknight.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/fighters/knight_test_support.h"

namespace guardian_test {
namespace {

// The fighters' rows too: the guardian's tests set dknight2 beside it.
const std::vector<LCharaTypeRow>& knightRows() {
    static const std::vector<LCharaTypeRow> rows = [] {
        std::vector<LCharaTypeRow> all(fighterTypeRows().begin(), fighterTypeRows().end());
        all.insert(all.end(), enemyTypeRows().begin(), enemyTypeRows().end());
        return all;
    }();
    return rows;
}

class Guardian : public KnightFight {
protected:
    Guardian() : KnightFight(knightRows(), kGuardianTypeId) {}
};

// The guardian is drawn additively.
TEST_F(Guardian, IsDrawnAdditively) {
    EXPECT_EQ(me.blendMode, 2u);
}

struct CommandCase {
    bool air;
    KeyBits pressed;
    int command, leaps;
    bool started;
    int action, variant;
};

TEST_F(Guardian, CommandHandlerAsADecisionTable) {
    const CommandCase cases[] = {
        {false, KEY_A, kCmdDownLeft, 0, true, 191, 1},
        {false, KEY_B, kCmdDownRight, 0, true, 191, 0},
        {false, KEY_B, kCmdDownDown, 0, true, 162, -1},
        {false, KEY_A, -1, 1, false, 1, -1},
        {true, KEY_A, kCmdLeftLeft, 0, true, 217, -1},
        {true, KEY_A, kCmdDownDown, 1, true, 199, -1},
        {true, KEY_A, kCmdDownDown, 2, false, 1, -1},
    };
    for (const CommandCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.command << (t.air ? " air" : " ground"));
        standAt(0);
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.work.word = 0x100;
        me.typeWork.airCounters[2] = std::int16_t(t.leaps);
        for (CommandRecord& r : me.commands) r.done = 0;
        if (t.command >= 0) me.commands[std::size_t(t.command)].done = 1;
        me.pad = {0, t.pressed, 0};
        EXPECT_EQ(guardian_handleCommand(me), t.started);
        EXPECT_EQ(me.actionNumber, t.action);
        if (t.variant >= 0) EXPECT_EQ(me.work.word, t.variant);
        if (!t.air && !t.started) EXPECT_EQ(me.typeWork.airCounters[2], 0);
    }
}

// After an A dash command the dash end turns about on its frame 2 and dashes again; after B it
// stands.
TEST_F(Guardian, ADashCommandDashesTwice) {
    for (const KeyBits button : {KEY_A, KEY_B}) {
        SCOPED_TRACE(button);
        standAt(-2.0f);
        const std::size_t from = h.actions(0).size();
        for (KeyBits k : {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | button})
            h.pressStep(0, k);
        ASSERT_EQ(me.actionNumber, 191);
        bool turnedOnFrame2 = false;
        ASSERT_TRUE(runUntil([&] {
            if (me.actionNumber == 192 && me.facingLeft() && !turnedOnFrame2) turnedOnFrame2 = true;
            return me.actionNumber == 1;
        }));
        const std::vector<int> all = h.actions(0);
        const std::vector<int> run(all.begin() + std::ptrdiff_t(from), all.end());
        if (button == KEY_A) {
            EXPECT_TRUE(containsRun(run, {191, 192, 193, 192, 193, 1}))
                << ::testing::PrintToString(run);
            EXPECT_TRUE(turnedOnFrame2);
            EXPECT_TRUE(me.facingLeft());
        } else {
            EXPECT_TRUE(containsRun(run, {191, 192, 193, 1})) << ::testing::PrintToString(run);
            EXPECT_FALSE(containsRun(run, {193, 192}));
            EXPECT_FALSE(me.facingLeft());
        }
    }
}

// The power-up on frame 35 pays 200 MP once and doubles Attack, also at time rate 2; short of
// 200 MP it plays with no effect.
TEST_F(Guardian, PowerUpPaysOnceAndNothingWhenShort) {
    for (const float rate : {1.0f, 2.0f}) {
        for (const int mp : {250, 199}) {
            SCOPED_TRACE(::testing::Message() << rate << " " << mp);
            standAt(0);
            me.timeScale = rate;
            me.maxMp = 300;
            me.mp = std::int16_t(mp);
            me.modifierKind = 0;
            const int sounds = h.recordCount("sound 83");
            start(me, startAction162Anim2610StopZ);
            ASSERT_TRUE(runUntil([&] { return me.actionNumber != 162; }));
            EXPECT_EQ(me.actionNumber, 1);
            EXPECT_EQ(me.mp, mp >= 200 ? mp - 200 : mp);
            EXPECT_EQ(me.modifierKind, mp >= 200 ? 1 : 0);
            EXPECT_EQ(h.recordCount("sound 83") - sounds, mp >= 200 ? 1 : 0);
            me.timeScale = 1.0f;
        }
    }
}

struct HoldCase {
    bool guardian;
    std::uint8_t controller;
    int action, timer;
    KeyBits held;
};

// The dispatchers of dknight2 and the guardian hold A for a computer-driven knight in the charge
// windup while its special-move timer runs, and only then.
TEST_F(Guardian, ComputerChargeHoldAsATable) {
    LCharacter& knight2 = h.spawn(kDknight2TypeId, 5, 2, -5.0f, 0, false);
    const HoldCase cases[] = {
        {true, 5, 142, 30, KEY_A}, {false, 5, 142, 30, KEY_A}, {true, 5, 142, 0, 0},
        {true, 0, 142, 30, 0},     {true, 4, 142, 30, 0},      {false, 6, 143, 30, 0},
    };
    for (const HoldCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.guardian << " " << int(t.controller) << " "
                                          << t.action << " " << t.timer);
        LCharacter& c = t.guardian ? me : knight2;
        c.controller = t.controller;
        c.actionNumber = std::uint16_t(t.action);
        c.ai.thinkCooldown = std::int16_t(t.timer);
        c.pad = {};
        dknight2_holdChargeForComputer(c);
        EXPECT_EQ(c.pad.held, t.held);
    }
}

// The knight's close down-down rule becomes the power-up from 4 to 8 ahead with 200 MP and a
// free timer, which it sets to 600.
TEST_F(Guardian, ThinkCallsThePowerUpFromAfar) {
    LCharacter& target = h.spawn(kGuardianTypeId, kControllerNone, 2, 5.0f, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 30;
    me.maxMp = 300;
    for (const int mp : {250, 150}) {
        SCOPED_TRACE(mp);
        me.position = {0, 0, target.position.z};
        target.position = {5.0f, 0, target.position.z};
        setFacingLeft(me, false);
        me.contactFlags = kContactCollision | kContactOnGround;
        me.mp = std::int16_t(mp);
        me.ai.thinkCooldown = 0;
        me.pad = {};
        for (CommandRecord& r : me.commands) r.done = 0;
        guardian_think(me);
        EXPECT_EQ(me.commands[kCmdDownDown].done, mp >= 200 ? 1 : 0);
        EXPECT_EQ(me.pad.pressed, mp >= 200 ? KEY_B : KEY_A);  // else the dash command
        if (mp >= 200) EXPECT_EQ(me.ai.thinkCooldown, 600);
    }
}

}  // namespace

}  // namespace guardian_test
