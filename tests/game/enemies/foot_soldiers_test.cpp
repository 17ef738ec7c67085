// The foot soldiers (types 30, 35, 36) in the fight harness: their handlers as a table,
// o_soldier's slide into a dash at the speed its button chose, s_soldier's lunge, the re-entry
// rule, the fall off a ledge, the power-up's MP gate, and the think bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_shared_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/foot_soldier_moves.h"
#include "game/enemies/foot_soldiers.h"
#include "support/action_table_check.h"
#include "support/enemy_fight.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace foot_soldiers_test {
namespace {

// Clips long enough for every frame the moves key to.
std::vector<FightClip> longClips() {
    return {{2810, 70}, {3610, 40}, {3620, 40}};
}

class FootSoldiers : public EnemyFight {
protected:
    FootSoldiers() : EnemyFight(longClips()) {}
};

struct HandlerCase {
    int type;
    bool air;
    KeyBits held, pressed;
    int command;  // a command record whose flag is set first, or -1
    int slot;
    int action;  // 0: the handler starts nothing
    int anim;
    bool faceLeft;
    int variant;  // -1: not checked
};

// Pad input to action and animation numbers; a command flag is consumed when its move starts
// and left alone when nothing starts (in the air); the slide and the lunge stop the character.
TEST_F(FootSoldiers, HandlersAsATable) {
    const HandlerCase cases[] = {
        {30, false, 0, KEY_B, -1, kOpButtonB, 65, 2010, false, -1},
        {30, true, KEY_LEFT, KEY_B, -1, kOpButtonB, 78, 4010, false, -1},  // no turn
        {35, true, KEY_LEFT, KEY_B, -1, kOpButtonB, 78, 4010, true, -1},   // the zako's turns
        {30, false, KEY_DOWN, KEY_A, -1, kOpButtonA, 142, 2210, false, -1},
        {35, false, KEY_DOWN, KEY_A, -1, kOpButtonA, 186, 2810, false, -1},
        {30, false, 0, KEY_Y, -1, kOpButtonA, 41, 2710, false, -1},
        {30, true, 0, KEY_A, -1, kOpButtonA, 79, 4110, false, -1},
        {30, true, 0, KEY_Y, -1, kOpButtonA, 0, 0, false, -1},
        {36, true, 0, KEY_Y, -1, kOpButtonA, 41, 2715, false, -1},
        {30, false, 0, KEY_A, kCmdDownDown, kOpButtonY, 186, 2810, false, -1},
        {30, false, 0, KEY_B, kCmdDownLeft, kOpButtonY, 0, 0, false, -1},
        {35, false, 0, KEY_B, kCmdDownLeft, kOpButtonY, 199, 3610, true, 0},
        {35, false, 0, KEY_A, kCmdDownRight, kOpButtonY, 199, 3610, false, 1},
        {35, false, 0, KEY_B, kCmdDownDown, kOpButtonY, 191, 3510, false, 0},
        {35, false, 0, KEY_A, kCmdDownDown, kOpButtonY, 191, 3510, false, 1},
        {36, false, 0, KEY_B, kCmdDownLeft, kOpButtonY, 199, 3620, true, 0},
        {36, false, 0, KEY_A, kCmdDownRight, kOpButtonY, 199, 3610, false, 1},
        {36, false, 0, KEY_A, kCmdDownDown, kOpButtonY, 191, 3510, false, 1},
        {36, false, 0, KEY_B, kCmdDownDown, kOpButtonY, 191, 3510, false, 0},
        {35, true, 0, KEY_B, kCmdDownLeft, kOpButtonY, 0, 0, false, -1},
        {36, true, 0, KEY_A, kCmdDownDown, kOpButtonY, 0, 0, false, -1},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.type << " held " << t.held << " pressed " << t.pressed
                                        << " command " << t.command << (t.air ? " air" : ""));
        LCharacter& c = spawnAt(t.type);
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.pad = {t.held, t.pressed, 0};
        c.velocity = {0.05f, 0, 0.02f};
        if (t.command >= 0) c.commands[t.command].done = 1;
        const bool started = c.typeOps->run(LCharaOpSlot(t.slot), c);
        EXPECT_EQ(started, t.action != 0);
        if (t.command >= 0) EXPECT_EQ(c.commands[t.command].done, t.action ? 0 : 1);
        if (!t.action) continue;
        EXPECT_EQ(c.actionNumber, t.action);
        if (t.anim) EXPECT_EQ(c.animId, t.anim);
        EXPECT_EQ(c.facingLeft(), t.faceLeft);
        if (t.variant >= 0) {
            EXPECT_EQ(c.work.word, t.variant);
            EXPECT_FLOAT_EQ(c.velocity.x, 0);
            EXPECT_FLOAT_EQ(c.velocity.z, 0);
        }
    }
}

// The slide started by A dashes at 8.0, by B at 4.0: the dash's speed loses a sixteenth a step,
// so the A dash goes twice as far and neither reaches its limit (3.6 and 1.8).
TEST_F(FootSoldiers, SlideDashesAtTheSpeedItsButtonChose) {
    LCharacter& byA = spawnAt(35, -6, 0);
    LCharacter& byB = spawnAt(35, 0, 1);
    h.idle(0, 2);
    h.idle(1, 2);
    h.command(0, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_A);
    h.command(1, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_B);
    ASSERT_TRUE(h.runUntil([&] { return byA.actionNumber == 200 && byB.actionNumber == 200; }));
    EXPECT_FLOAT_EQ(wordFloat(byA.work.word), kOSoldierDashFast);
    EXPECT_FLOAT_EQ(wordFloat(byB.work.word), kOSoldierDashSlow);
    const float startA = byA.position.x, startB = byB.position.x;
    ASSERT_TRUE(h.runUntil([&] { return byA.actionNumber == 1 && byB.actionNumber == 1; }, 80));
    const float moveA = byA.position.x - startA, moveB = byB.position.x - startB;
    EXPECT_GT(moveB, 0.5f);
    EXPECT_LT(moveB, 1.8f);
    EXPECT_LT(moveA, 3.6f);
    EXPECT_NEAR(moveA, 2 * moveB, 0.02f);
    EXPECT_TRUE(containsRun(h.actions(0), {199, 200, 1})) << testing::PrintToString(h.actions(0));
}

// The lunge moves 0.15 a step while its action frame is below 28 (by A) or 20 (by B).
TEST_F(FootSoldiers, LungeMovesOnItsFirst27Or19Updates) {
    LCharacter& byA = spawnAt(36, -8, 0);
    LCharacter& byB = spawnAt(36, 0, 1);
    h.idle(0, 2);
    h.idle(1, 2);
    h.command(0, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_A);
    h.command(1, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_B);
    ASSERT_TRUE(h.runUntil([&] { return byA.actionNumber == 199 && byB.actionNumber == 199; }));
    const float startA = byA.position.x, startB = byB.position.x;
    h.run(38);
    EXPECT_EQ(byA.animId, 3610);
    EXPECT_EQ(byB.animId, 3620);
    EXPECT_NEAR(byA.position.x - startA, 27 * kSSoldierLungeStep, 1e-3f);
    EXPECT_NEAR(byB.position.x - startB, 19 * kSSoldierLungeStep, 1e-3f);
}

// A start of the running action with re-entry off changes nothing: the action frame keeps
// counting and the word stays; with re-entry allowed the action begins again.
TEST_F(FootSoldiers, ReentryRule) {
    LCharacter& c = spawnAt(36);
    c.pad = {0, KEY_A, 0};
    s_soldier_startLunge199(c);
    h.run(5);
    const std::int16_t frame = c.actionFrame;
    ASSERT_GT(frame, 0);
    c.pad = {0, KEY_B, 0};
    s_soldier_startLunge199(c);
    startAction199Anim3610StopVariant(c);
    EXPECT_EQ(c.actionFrame, frame);
    EXPECT_EQ(c.work.word, 1);
    EXPECT_EQ(c.animId, 3610);
    c.charaFlags |= kCharaReentry;
    s_soldier_startLunge199(c);
    EXPECT_EQ(c.actionFrame, 0);
    EXPECT_EQ(c.animId, 3620);
}

// Off the ground every own ground update falls (action 15, animation 1040) at once.
TEST_F(FootSoldiers, OwnGroundMovesFallOffALedge) {
    struct Case {
        int type;
        void (*begin)(LCharacter&);
        LActionUpdate update;
    };
    for (const Case& t : {Case{35, startAction199Anim3610StopVariant, o_soldier_updateSlide199},
                          Case{35, o_soldier_startDash200, o_soldier_updateDash200},
                          Case{36, s_soldier_startLunge199, s_soldier_updateLunge199}}) {
        LCharacter& c = spawnAt(t.type);
        c.pad = {};
        t.begin(c);
        c.contactFlags = kContactCollision;
        t.update(c);
        EXPECT_EQ(c.actionNumber, 15);
        EXPECT_EQ(c.animId, 1040);
    }
}

// Down-down with A powers the soldier up: 100 MP paid once with 100 or more, nothing below.
TEST_F(FootSoldiers, PowerUpPaysOneHundredMpOnce) {
    LCharacter& rich = spawnAt(30, -6, 0);
    LCharacter& poor = spawnAt(30, 0, 1);
    rich.mp = 150;
    poor.mp = 99;
    for (int slot : {0, 1}) {
        h.idle(slot, 2);
        h.command(slot, {KEY_DOWN, 0, KEY_DOWN}, KEY_A);
    }
    h.run(90);
    EXPECT_TRUE(containsRun(h.actions(0), {186, 1})) << testing::PrintToString(h.actions(0));
    EXPECT_TRUE(containsRun(h.actions(1), {186, 1})) << testing::PrintToString(h.actions(1));
    EXPECT_EQ(rich.mp, 50);
    EXPECT_EQ(poor.mp, 99);
    EXPECT_EQ(rich.modifierKind, 1);
    EXPECT_EQ(poor.modifierKind, 0);
}

struct ThinkCase {
    int type;
    float ahead, dy, dz;
    bool air;
    std::int16_t timer;
    KeyBits held, pressed;
    int command;  // the command record set, or -1
    std::int16_t timerAfter;
};

// Every chance forced (aggressiveness 11): the first band whose distances hold writes the pad;
// command bands keep what is held (KEY_UP here), button bands hold nothing.
TEST_F(FootSoldiers, ThinkBandsAsATable) {
    const ThinkCase cases[] = {
        {30, 1, 0, 0, false, 0, KEY_RIGHT, KEY_A, -1, 0},
        {30, 1, 2.5f, 0, false, 0, KEY_UP, 0, -1, 0},  // too high, nothing ahead of 4
        {30, 5, 0, 0, false, 0, KEY_UP, KEY_B, kCmdDownDown, 600},
        {30, 5, 0, 0, false, 3, KEY_UP, 0, -1, 3},
        {35, 1, 2.5f, 0, false, 0, KEY_RIGHT, KEY_A, -1, 0},
        {35, 3, 0, 0, false, 0, KEY_UP, KEY_A, kCmdDownRight, 0},
        {35, 3, 0, 2, false, 0, KEY_UP, 0, -1, 0},
        {35, 7, 0, 0, false, 0, KEY_DOWN, KEY_B, -1, 600},
        {35, 5, 0, 0, false, 0, KEY_UP, 0, -1, 0},
        {36, 1, 1.5f, 0, false, 0, KEY_RIGHT, KEY_A, -1, 0},
        {36, 3, 0, 0, false, 0, KEY_UP, KEY_A, kCmdDownDown, 0},
        {36, 3, 0.5f, 4, false, 0, KEY_UP, KEY_B, kCmdDownRight, 0},
        {36, 6, 0, 4, false, 0, KEY_UP, KEY_A, kCmdDownRight, 0},
        {36, 9, 0, 0, false, 0, KEY_DOWN, KEY_B, -1, 600},
        {35, 1, 4, 0, true, 0, 0, KEY_A, -1, 0},
        {36, 1, 1, 0, true, 0, 0, KEY_B, -1, 0},
        {30, 3, 1, 0, true, 0, KEY_UP, 0, -1, 0},
        {30, -1, 0, 0, false, 0, KEY_UP, 0, -1, 0},
    };
    LCharacter& target = h.spawn(30, kControllerNone, 2, 0, 1, true);
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.type << " ahead " << t.ahead << " dy " << t.dy
                                        << " dz " << t.dz << (t.air ? " air" : ""));
        LCharacter& me = h.spawn(t.type, kControllerNone, 1, 0, 1, false);
        target.position = {t.ahead, t.dy, me.position.z + t.dz};
        me.ai.aiTarget = target.handle;
        me.ai.aggressiveness = 11;
        me.ai.thinkCooldown = t.timer;
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {KEY_UP, 0, 0};
        me.typeOps->run(kOpComputerThink, me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        for (int record : {kCmdDownDown, kCmdDownLeft, kCmdDownRight})
            EXPECT_EQ(me.commands[record].done, record == t.command ? 1 : 0) << record;
        EXPECT_EQ(me.ai.thinkCooldown, t.timerAfter);
    }
}

// Under the harness's fixed seed aggressiveness 0 never presses; a stale target handle does
// nothing.
TEST_F(FootSoldiers, ThinkUnderAFixedSeed) {
    LCharacter& target = h.spawn(30, kControllerNone, 2, 1, 1, true);
    for (int type : {30, 35, 36}) {
        LCharacter& me = h.spawn(type, kControllerNone, 1, 0, 1, false);
        me.contactFlags = kContactCollision | kContactOnGround;
        me.ai.aiTarget = target.handle;
        me.ai.aggressiveness = 0;
        for (int i = 0; i < 200; ++i) {
            me.pad = {};
            me.typeOps->run(kOpComputerThink, me);
            ASSERT_EQ(me.pad.pressed, 0u) << type;
        }
        me.ai.aggressiveness = 11;
        me.ai.aiTarget = target.handle + (1u << 12);  // the slot's next generation
        me.typeOps->run(kOpComputerThink, me);
        EXPECT_EQ(me.pad.pressed, 0u);
    }
}

class FootSoldierRun : public MemoryEffectTextures, public ::testing::Test {};

// Controller 5 and above run the think; 4 is a character with no pad update, which never fights.
TEST_F(FootSoldierRun, OnlyControllersFromFiveThink) {
    for (std::uint8_t controller : {4, 5}) {
        SCOPED_TRACE(int(controller));
        FightHarness f{enemyTypeRows(), longClips()};
        LCharacter& dummy = f.spawn(30, kControllerNone, 2, 1.2f, 1, true);
        LCharacter& me = f.spawn(35, controller, 3, -0.5f, 1, false);
        me.ai.aiTarget = dummy.handle;
        me.ai.aggressiveness = 1;
        f.run(200);
        const std::vector<int> actions = f.actions(1);
        EXPECT_EQ(std::any_of(actions.begin(), actions.end(), [](int a) { return a >= 65; }),
                  controller >= 5)
            << testing::PrintToString(actions);
    }
}

}  // namespace

}  // namespace foot_soldiers_test
