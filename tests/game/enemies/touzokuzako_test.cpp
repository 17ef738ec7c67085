// The bandit henchmen (types 37, 38) in the fight harness: their command handlers as a table, the
// hop at the speed its button chose, the slide's steps, the air dive's landing, the power-up's MP
// gate, and the think bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_shared_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/foot_soldier_moves.h"
#include "game/enemies/touzokuzako.h"
#include "game/enemies/touzokuzako_moves.h"
#include "support/action_table_check.h"
#include "support/enemy_fight.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace touzokuzako_test {
namespace {

class Touzokuzako : public EnemyFight {
protected:
    Touzokuzako() : EnemyFight({{2810, 70}}) {}
};

// Commands with A or B: the facing diagonal slides (touzokuzako1 only), down-down hops on the
// ground and dives in the air; a used flag is cleared, an unused one stays.
TEST_F(Touzokuzako, CommandsAsATable) {
    struct Case {
        int type;
        bool air;
        int command;
        KeyBits pressed;
        int action, anim;
        bool faceLeft;
        int variant;
    };
    const Case cases[] = {
        {37, false, kCmdDownLeft, KEY_B, 199, 3610, true, 0},
        {37, false, kCmdDownRight, KEY_A, 199, 3610, false, 1},
        {38, false, kCmdDownLeft, KEY_B, 0, 0, false, -1},
        {37, false, kCmdDownDown, KEY_A, 191, 3510, false, 1},
        {38, false, kCmdDownDown, KEY_B, 191, 3510, false, 0},
        {38, true, kCmdDownDown, KEY_A, 217, 4510, false, -1},
        {37, true, kCmdDownLeft, KEY_A, 0, 0, false, -1},
        {37, false, kCmdDownDown, KEY_Y, 0, 0, false, -1},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message()
                     << t.type << " command " << t.command << (t.air ? " air" : ""));
        LCharacter& c = spawnAt(t.type);
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.pad = {0, t.pressed, 0};
        c.velocity = {0.04f, 0.05f, 0.03f};
        c.commands[t.command].done = 1;
        EXPECT_EQ(c.typeOps->run(kOpButtonY, c), t.action != 0);
        EXPECT_EQ(c.commands[t.command].done, t.action ? 0 : 1);
        if (!t.action) continue;
        EXPECT_EQ(c.actionNumber, t.action);
        EXPECT_EQ(c.animId, t.anim);
        EXPECT_EQ(c.facingLeft(), t.faceLeft);
        EXPECT_FLOAT_EQ(c.velocity.z, 0);
        if (t.variant >= 0) EXPECT_EQ(c.work.word, t.variant);
        if (t.action == 217) EXPECT_FLOAT_EQ(c.velocity.y, 0.05f);  // only the depth stops
    }
}

// The hop by A leaves at 0.1 forward, by B at 0.05, both 0.1 up; each lands through 193 and
// 194 into idle.
TEST_F(Touzokuzako, HopSpeedFollowsTheButton) {
    LCharacter& byA = spawnAt(38, -6, 0);
    LCharacter& byB = spawnAt(38, 0, 1);
    h.idle(0, 2);
    h.idle(1, 2);
    h.command(0, {KEY_DOWN, 0, KEY_DOWN}, KEY_A);
    h.command(1, {KEY_DOWN, 0, KEY_DOWN}, KEY_B);
    ASSERT_TRUE(h.runUntil([&] { return byA.actionNumber == 192 && byB.actionNumber == 192; }));
    EXPECT_EQ(byA.animId, 3520);
    EXPECT_NEAR(byA.velocity.x, kHopFar, 0.001f);
    EXPECT_NEAR(byB.velocity.x, kHopNear, 0.001f);
    ASSERT_TRUE(h.runUntil([&] { return byA.actionNumber == 1 && byB.actionNumber == 1; }, 200));
    for (int i : {0, 1})
        EXPECT_TRUE(containsRun(h.actions(i), {191, 192, 193, 194, 1}))
            << testing::PrintToString(h.actions(i));
}

// The slide moves 0.18 a step through 200 and 0.09 through 201 by A; 0.12 and 0.06 by B.
TEST_F(Touzokuzako, SlideStepsFollowTheButton) {
    struct Case {
        KeyBits button;
        float step200, step201;
    };
    for (const Case& t : {Case{KEY_A, 0.18f, 0.09f}, Case{KEY_B, 0.12f, 0.06f}}) {
        LCharacter& c = spawnAt(37);
        c.pad = {0, t.button, 0};
        startAction199Anim3610StopVariant(c);
        touzokuzako1_startSlide200(c);
        float x = c.position.x;
        touzokuzako1_updateSlide200(c);
        EXPECT_NEAR(c.position.x - x, t.step200, 1e-5f);
        touzokuzako1_startSlideEnd201(c);
        x = c.position.x;
        touzokuzako1_updateSlideEnd201(c);
        EXPECT_NEAR(c.position.x - x, t.step201, 1e-5f);
    }
    LCharacter& c = spawnAt(37, 3, 1);
    h.idle(1, 2);
    h.command(1, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_A);
    ASSERT_TRUE(h.runUntil([&] { return c.actionNumber == 199; }));
    ASSERT_TRUE(h.runUntil([&] { return c.actionNumber == 1; }, 200));
    EXPECT_TRUE(containsRun(h.actions(2), {199, 200, 201, 202, 1}))
        << testing::PrintToString(h.actions(2));
}

// A dive started just above the ground lands at the next step and goes to 218; off the ground
// the ground moves fall.
TEST_F(Touzokuzako, DiveLandsAndGroundMovesFall) {
    LCharacter& c = spawnAt(37);
    c.position.y = 0.001f;
    c.contactFlags = kContactCollision;
    c.commands[kCmdDownDown].done = 1;
    c.pad = {0, KEY_B, 0};
    ASSERT_TRUE(touzokuzako1_handleCommand(c));
    ASSERT_EQ(c.actionNumber, 217);
    h.run(1);
    EXPECT_EQ(c.actionNumber, 217);
    h.run(1);
    EXPECT_EQ(c.actionNumber, 218);
    EXPECT_EQ(c.animId, 4520);
    for (LActionUpdate update : {touzokuzako1_updateWindup191, touzokuzako1_updateSlideStart199,
                                 touzokuzako1_updateSlide200}) {
        LCharacter& d = spawnAt(37, 2, 4);
        d.contactFlags = kContactCollision;
        update(d);
        EXPECT_EQ(d.actionNumber, 15);
        EXPECT_EQ(d.animId, 1040);
    }
}

// A start of the running action with re-entry off changes nothing (frame, words, velocity);
// with re-entry allowed it begins again.
TEST_F(Touzokuzako, ReentryRule) {
    for (void (*begin)(LCharacter&) :
         {touzokuzako1_startHop192, touzokuzako1_startSlide200, touzokuzako1_startSlideEnd201}) {
        LCharacter& c = spawnAt(37);
        c.work.word = 1;
        begin(c);
        c.actionFrame = 5;
        c.work.word2 = 42;
        c.velocity = {0.3f, 0.2f, 0.1f};
        begin(c);
        EXPECT_EQ(c.actionFrame, 5);
        EXPECT_EQ(c.work.word2, 42);
        EXPECT_FLOAT_EQ(c.velocity.x, 0.3f);
        c.charaFlags |= kCharaReentry;
        begin(c);
        EXPECT_EQ(c.actionFrame, 0);
    }
}

// Down with A powers up: 100 MP paid once with 100 or more, nothing below.
TEST_F(Touzokuzako, PowerUpPaysOneHundredMpOnce) {
    LCharacter& rich = spawnAt(37, -6, 0);
    LCharacter& poor = spawnAt(38, 0, 1);
    rich.mp = 120;
    poor.mp = 60;
    for (int slot : {0, 1}) {
        h.idle(slot, 2);
        h.press(slot, KEY_DOWN | KEY_A);
    }
    h.run(90);
    EXPECT_TRUE(containsRun(h.actions(0), {186, 1})) << testing::PrintToString(h.actions(0));
    EXPECT_EQ(rich.mp, 20);
    EXPECT_EQ(poor.mp, 60);
}

// Every chance forced (aggressiveness 11): the first band whose distances hold decides.
TEST_F(Touzokuzako, ThinkBandsAsATable) {
    struct Case {
        int type;
        float ahead, dz;
        std::int16_t timer;
        KeyBits held, pressed;
        int command;
        std::int16_t timerAfter;
    };
    const Case cases[] = {
        {37, 1, 0, 0, KEY_RIGHT, KEY_A, -1, 0},
        {37, 1, 4, 0, KEY_UP, KEY_B, kCmdDownRight, 0},
        {37, 3, 4, 0, KEY_UP, KEY_A, kCmdDownRight, 0},
        {37, 7, 0, 0, KEY_DOWN, KEY_B, -1, 600},
        {37, 7, 0, 9, KEY_UP, 0, -1, 9},
        {38, 1, 4, 0, KEY_UP, 0, -1, 0},
        {38, 3, 0, 0, KEY_UP, KEY_A, kCmdDownDown, 0},
        {38, 5, 0, 0, KEY_UP, 0, -1, 0},
    };
    LCharacter& target = h.spawn(37, kControllerNone, 2, 0, 1, true);
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.type << " ahead " << t.ahead << " dz " << t.dz);
        LCharacter& me = h.spawn(t.type, kControllerNone, 1, 0, 1, false);
        target.position = {t.ahead, 0, me.position.z + t.dz};
        me.ai.aiTarget = target.handle;
        me.ai.aggressiveness = 11;
        me.ai.thinkCooldown = t.timer;
        me.pad = {KEY_UP, 0, 0};
        me.typeOps->run(kOpComputerThink, me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        for (int record : {kCmdDownDown, kCmdDownLeft, kCmdDownRight})
            EXPECT_EQ(me.commands[record].done, record == t.command ? 1 : 0) << record;
        EXPECT_EQ(me.ai.thinkCooldown, t.timerAfter);
        me.ai.aggressiveness = 0;
        for (int i = 0; i < 100; ++i) {
            me.pad = {};
            me.typeOps->run(kOpComputerThink, me);
            ASSERT_EQ(me.pad.pressed, 0u);
        }
    }
}

}  // namespace

}  // namespace touzokuzako_test
