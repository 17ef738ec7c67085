// The soldiers in the fight harness: the action set the relatives share, their handlers as a
// table, the power-up's MP gate decided on the remembered MP, both lunge chains, type 34's
// charge, and the think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/soldier.h"
#include "game/enemies/soldier_common.h"
#include "support/action_table_check.h"
#include "support/enemy_fight.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace soldier_test {
namespace {

// The power-up's and the charge's clips are long enough for every frame they key to.
std::vector<FightClip> longClips() {
    return {{2810, 70}, {3610, 200}, {3620, 20}, {3630, 20}};
}

class Soldier : public EnemyFight {
protected:
    Soldier() : EnemyFight(longClips()) {}
};

// Tests that make a harness of their own per case.
class SoldierRun : public MemoryEffectTextures, public ::testing::Test {};

// The second and fourth soldiers run the first one's action set; the third has its own.
TEST_F(Soldier, RelativesShareTheFirstOnesActionSet) {
    for (int type : {32, 34}) EXPECT_EQ(h.table()[std::size_t(type)].ops, h.table()[31].ops);
    EXPECT_NE(h.table()[33].ops, h.table()[31].ops);
}

struct HandlerCase {
    int type;
    bool air;
    KeyBits held, pressed;
    int slot;
    int action;  // 0: the handler starts nothing
    bool faceLeft = false;
};

TEST_F(Soldier, HandlersAsATable) {
    const HandlerCase cases[] = {
        {31, false, 0, KEY_B, kOpButtonB, 65},
        {31, false, KEY_DOWN, KEY_B, kOpButtonB, 65},
        {34, false, KEY_DOWN, KEY_B, kOpButtonB, 199},
        {33, false, KEY_DOWN, KEY_B, kOpButtonB, 65},
        {34, false, KEY_DOWN | KEY_LEFT, KEY_B, kOpButtonB, 65, true},
        {31, true, KEY_LEFT, KEY_B, kOpButtonB, 78, true},
        {31, true, 0, KEY_B, kOpButtonB, 78},
        {31, false, KEY_DOWN, KEY_A, kOpButtonA, 186},
        {31, false, KEY_RIGHT, KEY_A, kOpButtonA, 142},
        {31, false, 0, KEY_Y, kOpButtonA, 41},
        {31, true, KEY_LEFT, KEY_A, kOpButtonA, 79, true},
        {31, true, 0, KEY_Y, kOpButtonA, 0},
        {33, true, 0, KEY_Y, kOpButtonA, 41},
        {33, false, KEY_DOWN, KEY_A, kOpButtonA, 186},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.type << " held " << t.held << " pressed " << t.pressed
                                        << (t.air ? " air" : " ground"));
        LCharacter& c = spawnAt(t.type);
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.pad = {t.held, t.pressed, 0};
        const bool started = c.typeOps->run(LCharaOpSlot(t.slot), c);
        EXPECT_EQ(started, t.action != 0);
        if (t.action) {
            EXPECT_EQ(c.actionNumber, t.action);
            EXPECT_EQ(c.facingLeft(), t.faceLeft);
        }
    }
}

// The down-down command with A or B: 191 on both tables, the variant taken from the button
// (e_soldier: 0 on B, else 1; zako: 1 on A, else 0); the command is used up.
TEST_F(Soldier, CommandStartsTheLungeWithItsVariant) {
    struct Case {
        int type;
        KeyBits button;
        int variant;
    };
    for (const Case& t :
         {Case{31, KEY_A, 1}, Case{31, KEY_B, 0}, Case{33, KEY_A, 1}, Case{33, KEY_B, 0}}) {
        LCharacter& c = spawnAt(t.type);
        c.contactFlags = kContactCollision | kContactOnGround;
        c.commands[kCmdDownDown].done = 1;
        c.pad = {0, t.button, 0};
        EXPECT_TRUE(c.typeOps->run(kOpButtonY, c));
        EXPECT_EQ(c.actionNumber, 191);
        EXPECT_EQ(c.work.word, t.variant);
        EXPECT_EQ(c.commands[kCmdDownDown].done, 0);
    }
}

// The lunge with A alone starts at 16 and goes twice as far as the one with B (8); the zako
// steps back first, then lunges through 193 and 194.
TEST_F(Soldier, LungeChains) {
    LCharacter& strong = spawnAt(31, -4);
    LCharacter& weak = spawnAt(31, 0, 1);
    spawnAt(33, 4, 2);
    for (int slot : {0, 1, 2}) {
        h.idle(slot, 2);
        h.press(slot, KEY_DOWN);
        h.idle(slot, 1);
        h.press(slot, KEY_DOWN);
    }
    h.press(0, KEY_A);
    h.press(1, KEY_B);
    h.press(2, KEY_A);
    h.run(90);
    EXPECT_TRUE(containsRun(h.actions(0), {191, 192, 1})) << testing::PrintToString(h.actions(0));
    EXPECT_TRUE(containsRun(h.actions(1), {191, 192, 1})) << testing::PrintToString(h.actions(1));
    EXPECT_TRUE(containsRun(h.actions(2), {191, 192, 193, 194, 1}))
        << testing::PrintToString(h.actions(2));
    const float strongMove = strong.position.x + 4, weakMove = weak.position.x;
    EXPECT_GT(weakMove, 1.0f);
    EXPECT_NEAR(strongMove, 2 * weakMove, 0.01f);
}

struct PowerUpCase {
    int mpAtStart;
    int mpAfterFirstFrame;  // -1 unchanged
    int mpAfter;
    bool powered;
};

// The outcome follows the MP remembered at the first frame; the price comes from the MP of
// frame 50 and never takes the gauge below empty.
TEST_F(SoldierRun, PowerUpDecidesOnRememberedMp) {
    const PowerUpCase cases[] = {
        {150, -1, 50, true}, {99, -1, 99, false}, {50, 400, 400, false}, {150, 30, 0, true}};
    for (const PowerUpCase& t : cases) {
        SCOPED_TRACE(t.mpAtStart);
        FightHarness f{enemyTypeRows(), longClips()};
        LCharacter& c = f.spawn(31, 0, 1, 0, 1, false);
        c.maxMp = 999;
        c.mp = std::int16_t(t.mpAtStart);
        f.idle(0, 2);
        f.press(0, KEY_DOWN | KEY_A);
        f.run(4);
        ASSERT_EQ(c.actionNumber, 186);
        if (t.mpAfterFirstFrame >= 0) c.mp = std::int16_t(t.mpAfterFirstFrame);
        f.run(80);
        EXPECT_EQ(c.actionNumber, 1);
        EXPECT_EQ(c.mp, t.mpAfter);
        EXPECT_EQ(c.modifierKind, t.powered ? 1 : 0);
        const auto& r = f.records();
        EXPECT_EQ(std::count_if(r.begin(), r.end(),
                                [](const FightRecord& x) { return x.what == "sound 84"; }),
                  t.powered ? 1 : 0);
    }
}

// At time rate 2 the update runs twice a step: the price is still paid once.
TEST_F(Soldier, PowerUpPaysOnceAtTimeRateTwo) {
    LCharacter& c = spawnAt(33);
    c.mp = 250;
    c.timeScale = 2;
    h.idle(0, 2);
    h.press(0, KEY_DOWN | KEY_A);
    h.run(60);
    EXPECT_TRUE(containsRun(h.actions(0), {186, 1})) << testing::PrintToString(h.actions(0));
    EXPECT_EQ(c.mp, 150);
}

// Type 34's charge lasts 150 action frames, then bursts (paying 300) or falls into 201.
TEST_F(SoldierRun, ChargeBurstsOnlyWithThreeHundredMp) {
    for (int mp : {300, 299}) {
        SCOPED_TRACE(mp);
        FightHarness f{enemyTypeRows(), longClips()};
        LCharacter& c = f.spawn(34, 0, 1, 0, 1, false);
        c.maxMp = 999;
        c.mp = std::int16_t(mp);
        f.idle(0, 2);
        f.press(0, KEY_DOWN | KEY_B);
        f.run(100);
        EXPECT_EQ(c.actionNumber, 199);
        f.run(100);
        const int follow = mp >= 300 ? 200 : 201;
        EXPECT_TRUE(containsRun(f.actions(0), {199, follow, 1}))
            << testing::PrintToString(f.actions(0));
        EXPECT_EQ(c.mp, mp >= 300 ? 0 : mp);
    }
}

TEST_F(Soldier, LargeSoldierIsDrawnLarger) {
    EXPECT_FLOAT_EQ(spawnAt(32).scale.y, 1.2f);
    EXPECT_FLOAT_EQ(spawnAt(31).scale.y, 1.0f);
}

struct ThinkCase {
    float ahead, dy;
    bool air;
    std::int16_t timer;
    KeyBits held, pressed;
    bool downDown;
    std::int16_t timerAfter;
};

// Every chance forced (aggressiveness 11): the first rule that holds writes the pad.
TEST_F(Soldier, ThinkRulesAsATable) {
    LCharacter& me = spawnAt(34);
    LCharacter& target = h.spawn(31, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const ThinkCase cases[] = {
        {1, 0, false, 0, KEY_RIGHT, KEY_A, false, 0},   // close: the forward swing
        {3, 0, false, 0, 0, KEY_A, true, 0},            // a lunge from 2 to 4
        {3, 1.5f, false, 0, 0, 0, false, 0},            // too high for the lunge
        {7, 0, false, 0, KEY_DOWN, KEY_B, false, 600},  // far: the charge, cooldown 600
        {7, 0, false, 5, 0, 0, false, 5},               // still cooling down
        {5, 0, false, 0, 0, 0, false, 0},               // between 4 and 6: nothing
        {-1, 0, false, 0, 0, 0, false, 0},              // behind
        {1, 4, true, 0, 0, KEY_A, false, 0},            // in the air, far below the target
        {1, 1, true, 0, 0, KEY_B, false, 0},            // in the air, level
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.ahead << " " << t.dy << (t.air ? " air" : ""));
        target.position = {t.ahead, t.dy, me.position.z};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {};
        me.commands[kCmdDownDown].done = 0;
        me.ai.thinkCooldown = t.timer;
        e_soldier_think(me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.commands[kCmdDownDown].done, t.downDown ? 1 : 0);
        EXPECT_EQ(me.ai.thinkCooldown, t.timerAfter);
    }
    // Facing left, forward is KEY_LEFT.
    me.charaFlags |= kCharaFacingLeft;
    target.position = {-1, 0, me.position.z};
    me.contactFlags = kContactCollision | kContactOnGround;
    e_soldier_think(me);
    EXPECT_EQ(me.pad.held, KEY_LEFT);
}

// Ground rule 5 asks down and B from 6 or more ahead: through the handlers the captain charges
// and the others jab; both set the cooldown of 600.
TEST_F(SoldierRun, FarRuleChargesOrJabsByType) {
    struct Case {
        int type;
        int action;
    };
    for (const Case& t : {Case{34, 199}, Case{31, 65}}) {
        SCOPED_TRACE(t.type);
        FightHarness f{enemyTypeRows(), longClips()};
        LCharacter& target = f.spawn(31, kControllerNone, 2, 8, 1, true);
        LCharacter& cpu = f.spawn(t.type, 5, 3, 0, 1, false);
        cpu.ai.aiTarget = target.handle;
        cpu.ai.aggressiveness = 11;
        f.run(3);
        EXPECT_EQ(cpu.actionNumber, t.action);
        EXPECT_EQ(cpu.ai.thinkCooldown, 600);
    }
}

// The zako's rules are the soldier's but for the chance of the close lunge.
TEST_F(Soldier, ZakoThinkDiffersOnlyInTheCloseLungeChance) {
    const LThinkRules a = soldierThinkRules(), b = soldierZakoThinkRules();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i].chance, i == 2 ? 20 : a[i].chance);
        EXPECT_EQ(b[i].press, a[i].press);
        EXPECT_EQ(b[i].maxForward, a[i].maxForward);
    }
}

// A computer soldier under a fixed seed fights a dummy with its own actions.
TEST_F(Soldier, ComputerSoldierAttacksADummy) {
    h.computerAgainstDummy(33, -0.5f, 31, 1.2f);
    h.run(200);
    const std::vector<int> actions = h.actions(1);
    EXPECT_TRUE(containsActionFrom(actions, 65)) << testing::PrintToString(actions);
}

}  // namespace

}  // namespace soldier_test
