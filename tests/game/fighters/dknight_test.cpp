// The knights of the fighters' roster in the fight harness: the handlers as decision tables, the
// A chain on hits and the B chain on a miss (the B chains on hits are in
// fighter_chains_test.cpp), the A cancel of the B chain, the charge's growth and shot, the
// spell's aim with and without a target, the leaps, the dash's wall stop, dknight2's windups and
// remote slash, the computer's charge hold and the think rules.
#include <gtest/gtest.h>

#include <cmath>

#include "game/actions/chara_type_registry.h"
#include "game/fighters/dknight.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/fighters/knight_test_support.h"
#include "game/objects/character_services.h"
#include "game/objects/character_work.h"

namespace dknight_test {

namespace {

class Dknight : public KnightFight {
protected:
    Dknight() : KnightFight(fighterTypeRows(), kDknightTypeId) {}

    // A dummy against the wall, in reach of every swing.
    LCharacter& spawnDummy() { return h.spawn(kDknightTypeId, kControllerNone, 2, 7.7f, 1, true); }
};

class Dknight2 : public KnightFight {
protected:
    Dknight2() : KnightFight(fighterTypeRows(), kDknight2TypeId) {}
};

struct HandlerCase {
    bool (*handler)(LCharacter&);
    bool air;
    KeyBits held, pressed;
    int step, command, leaps;
    bool started;
    int action;
    bool facingLeft;
    int variant;  // the per-action word after the start (-1: not checked)
};

// Every handler row, by calling the handler on a prepared pad: where the knight is, the held
// directions, the pressed buttons, the combo step, a command's done byte and the leap count.
TEST_F(Dknight, HandlersAsDecisionTables) {
    constexpr int kNo = -1;
    const auto B = dknight_handleButtonB;
    const auto A = dknight_handleButtonA;
    const auto C = dknight_handleCommand;
    const HandlerCase cases[] = {
        {B, false, KEY_LEFT, KEY_B, 0, kNo, 0, true, 124, true, kNo},
        {B, false, KEY_RIGHT, KEY_B, 3, kNo, 0, true, 124, false, kNo},
        {B, false, KEY_DOWN, KEY_B, 0, kNo, 0, true, 186, false, kNo},
        {B, false, 0, KEY_B, 0, kNo, 0, true, 65, false, kNo},
        {B, false, 0, KEY_B, 3, kNo, 0, false, 1, false, kNo},
        {B, false, KEY_DOWN | KEY_LEFT, KEY_B, 2, kNo, 0, false, 1, false, kNo},
        {B, true, KEY_DOWN, KEY_B, 0, kNo, 0, true, 212, false, 1},
        {B, true, KEY_LEFT, KEY_B, 4, kNo, 0, true, 78, true, kNo},
        {B, true, 0, KEY_B, 4, kNo, 0, true, 78, false, kNo},
        {A, false, KEY_LEFT, KEY_A, 0, kNo, 0, true, 142, true, kNo},
        {A, false, KEY_DOWN, KEY_A, 0, kNo, 0, true, 132, false, kNo},
        {A, false, 0, KEY_A, 0, kNo, 0, true, 76, false, kNo},
        {A, false, 0, KEY_A, 6, kNo, 0, true, 76, false, kNo},
        {A, false, 0, KEY_A, 7, kNo, 0, false, 1, false, kNo},
        {A, false, 0, KEY_Y, 0, kNo, 0, true, 41, false, kNo},
        {A, true, KEY_DOWN, KEY_A, 0, kNo, 0, true, 212, false, 0},
        {A, true, KEY_RIGHT, KEY_A, 0, kNo, 0, true, 79, false, kNo},
        {A, true, 0, KEY_A, 1, kNo, 0, false, 1, false, kNo},
        {C, false, 0, KEY_B, 0, kCmdDownLeft, 0, true, 191, true, kNo},
        {C, false, 0, KEY_A, 0, kCmdDownRight, 0, true, 191, false, kNo},
        {C, false, 0, KEY_A, 0, kCmdDownDown, 0, true, 199, false, 1},
        {C, false, 0, KEY_A, 0, kNo, 2, false, 1, false, kNo},
        {C, true, 0, KEY_B, 0, kCmdLeftLeft, 0, true, 217, true, kNo},
        {C, true, 0, KEY_A, 0, kCmdRightRight, 0, true, 217, false, kNo},
        {C, true, 0, KEY_B, 0, kCmdDownDown, 1, true, 199, false, 0},
        {C, true, 0, KEY_A, 0, kCmdDownDown, 2, false, 1, false, kNo},
        {C, false, 0, 0, 0, kCmdDownLeft, 0, false, 1, false, kNo},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << "pressed " << t.pressed << " held " << t.held
                                          << (t.air ? " air" : " ground") << " step " << t.step
                                          << " command " << t.command);
        standAt(0);
        me.work.word = 0;
        me.comboStep = std::uint8_t(t.step);
        me.typeWork.airCounters[2] = std::int16_t(t.leaps);
        readyHandlerCall(me, t.air, t.held, t.pressed, t.command);
        EXPECT_EQ(t.handler(me), t.started);
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        if (t.variant >= 0) EXPECT_EQ(me.work.word & 0xff, t.variant);
        if (t.started && t.command >= 0) EXPECT_EQ(me.commands[std::size_t(t.command)].done, 0);
        // Leaps: a ground command that starts nothing forgets them; the leap counts itself.
        if (t.handler == C && t.action == 199) EXPECT_EQ(me.typeWork.airCounters[2], t.leaps + 1);
        if (t.handler == C && !t.started && !t.air) EXPECT_EQ(me.typeWork.airCounters[2], 0);
    }
}

// A B chain whose 99 misses ends in its recovery 100 (combo step 0) and then stands.
TEST_F(Dknight, BChainStopsOnAMiss) {
    LCharacter& dummy = spawnDummy();
    h.idle(0, 2);
    ASSERT_TRUE(h.mashTo(me, 99, KEY_B));
    dummy.position.x = -7.0f;
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 99; }));
    EXPECT_EQ(me.actionNumber, 100);
    EXPECT_EQ(me.comboStep, 0);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 100; }));
    EXPECT_EQ(me.actionNumber, 1);
}

// The A chain on hits runs 76, 108, 110, 112 and the finisher 114, which ends in a fall.
TEST_F(Dknight, AChainRunsThroughOnHitsAndEndsFalling) {
    spawnDummy();
    h.idle(0, 2);
    ASSERT_TRUE(h.mashTo(me, 114, KEY_A)) << ::testing::PrintToString(h.actions(0));
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 114; }));
    EXPECT_EQ(me.actionNumber, 15);
    EXPECT_TRUE(containsRun(h.actions(0), {76, 108, 110, 112, 114, 15}))
        << ::testing::PrintToString(h.actions(0));
}

// A pressed while the B chain's window is open cuts into the A chain (76, step 7); the B chain's
// later presses no longer matter.
TEST_F(Dknight, APressCancelsTheBChain) {
    spawnDummy();
    h.idle(0, 2);
    ASSERT_TRUE(h.mashTo(me, 96, KEY_B));
    ASSERT_TRUE(runUntil([&] { return (me.frameInfo.permission & 0x40) != 0; }));
    ASSERT_EQ(me.actionNumber, 96);
    h.pressStep(0, KEY_A);
    EXPECT_EQ(me.actionNumber, 76);
    EXPECT_EQ(me.comboStep, 7);
}

// Held 90 steps the charge reaches 0.5 (1/180 a step) and lets go a flare of size 9 for 100 MP;
// short of 100 MP the release fires nothing and costs nothing.
TEST_F(Dknight, ChargeGrowsAStep180thAndSizesTheShot) {
    for (const int mp : {150, 99}) {
        SCOPED_TRACE(mp);
        standAt(0);
        me.maxMp = 300;
        me.mp = std::int16_t(mp);
        start(me, startAction142Anim2210Stop);
        // The counter shows n + 1 after n updates of the hold.
        ASSERT_TRUE(runUntil([&] {
            if (me.actionNumber == 143 && me.actionFrame == 91) return true;
            h.press(0, KEY_A);
            return false;
        }));
        EXPECT_NEAR(wordFloat(me.work.word), 0.5f, 1e-4f);
        const std::vector<ObjectHandle> before = shotHandles();
        h.pressStep(0, 0);
        EXPECT_EQ(me.actionNumber, 144);
        EXPECT_EQ(me.mp, mp >= 100 ? mp - 100 : mp);
        const std::vector<LShot*> fired = shots(before);
        ASSERT_EQ(fired.size(), mp >= 100 ? 1u : 0u);
        if (mp >= 100) EXPECT_NEAR(fired.front()->scale.x, 9.0f, 1e-3f);
        h.run(40);
        EXPECT_EQ(me.mp, mp >= 100 ? mp - 100 : mp);
    }
    EXPECT_EQ(h.recordCount("sound 79"), 2);
}

// The charge stops growing at 1: a flare of size 14.
TEST_F(Dknight, FullChargeGivesSize14) {
    me.maxMp = me.mp = 300;
    start(me, startAction142Anim2210Stop);
    ASSERT_TRUE(runUntil([&] {
        if (me.actionNumber == 143 && me.actionFrame == 200) return true;
        h.press(0, KEY_A);
        return false;
    }));
    EXPECT_EQ(wordFloat(me.work.word), 1.0f);
    const std::vector<ObjectHandle> before = shotHandles();
    h.pressStep(0, 0);
    const std::vector<LShot*> fired = shots(before);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired.front()->scale.x, 14.0f, 1e-4f);
}

struct SpellCase {
    bool target;
    int mp;
};

// The spell's cluster flare aims 6 above the lock-on target, or 6 above the knight himself
// without a live one; it costs 200 MP once, and nothing (no flare) when short.
TEST_F(Dknight, SpellAimsAboveTheTargetOrItself) {
    LCharacter& target = h.spawn(kDknightTypeId, kControllerNone, 2, 5.0f, 1, true);
    for (const SpellCase& t : {SpellCase{true, 199}, SpellCase{true, 250}, SpellCase{false, 250}}) {
        SCOPED_TRACE(::testing::Message() << t.target << " " << t.mp);
        standAt(0);
        me.maxMp = 300;
        me.mp = std::int16_t(t.mp);
        me.lockOnTarget = 0;
        if (t.target) lockOn(me, target);
        start(me, startAction132Anim2510Stop);
        ASSERT_TRUE(runUntil([&] { return animationFinished(me); }));
        const std::vector<ObjectHandle> before = shotHandles();
        h.step();
        EXPECT_EQ(me.actionNumber, 133);
        EXPECT_EQ(me.mp, t.mp >= 200 ? t.mp - 200 : t.mp);
        const std::vector<LShot*> cast = shots(before);
        ASSERT_EQ(cast.size(), t.mp >= 200 ? 1u : 0u);
        if (!cast.empty()) {
            const LVec3 aim = t.target ? target.position : me.position;
            const LVec3 point = cast.front()->homingPoint;
            EXPECT_NEAR(point.x, aim.x, 1e-4f);
            EXPECT_NEAR(point.y, aim.y + 6.0f, 0.02f);  // the knight dips 0.015 as he probes
            EXPECT_NEAR(point.z, aim.z, 1e-4f);
            EXPECT_EQ(cast.front()->damage, 10);
        }
        h.run(100);
        EXPECT_EQ(me.mp, t.mp >= 200 ? t.mp - 200 : t.mp);
        EXPECT_TRUE(containsRun(h.actions(0), {132, 133, 134, 1}));
    }
}

// The air shot fires its exploding flare at the end of 217 for 100 MP, once; short of 100 MP
// the knight only swings. Either way the swing lands in idle.
TEST_F(Dknight, AirShotPaysOnceAndNothingWhenShort) {
    for (const int mp : {150, 99}) {
        SCOPED_TRACE(mp);
        standAt(0);
        me.maxMp = 300;
        me.mp = std::int16_t(mp);
        me.position.y = 8;
        leaveGround(me);
        start(me, startAction217Anim4510StopZ);
        ASSERT_TRUE(runUntil([&] { return animationFinished(me); }));
        const std::vector<ObjectHandle> before = shotHandles();
        h.step();
        EXPECT_EQ(me.actionNumber, 218);
        EXPECT_EQ(shots(before).size(), mp >= 100 ? 1u : 0u);
        ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1; }));
        EXPECT_TRUE(containsRun(h.actions(0), {217, 218}));
        EXPECT_EQ(me.mp, mp >= 100 ? mp - 100 : mp);
    }
}

// A leap from the ground (down-down with A) rises 0.6 a step, a second down-down in the air leaps
// again, a third starts no leap.
TEST_F(Dknight, TwoLeapsAtMost) {
    standAt(0);
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_A}) h.pressStep(0, k);
    ASSERT_EQ(me.actionNumber, 199);
    EXPECT_EQ(me.typeWork.airCounters[2], 1);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 200; }));
    const float y0 = me.position.y;
    h.step();
    EXPECT_NEAR(me.position.y - y0, 0.6f, 1e-4f);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 201; }));
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_B}) h.pressStep(0, k);
    ASSERT_EQ(me.actionNumber, 199);
    EXPECT_EQ(me.typeWork.airCounters[2], 2);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 201; }));
    const float y1 = me.position.y;
    // The third down-down starts no leap: the B falls through to the air strike.
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_B}) h.pressStep(0, k);
    EXPECT_EQ(me.actionNumber, 212);
    EXPECT_EQ(me.typeWork.airCounters[2], 2);
    EXPECT_GT(y1, 3.0f);  // two rises: 3.6 after A, then 1.8 after B, less the probe
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1; }, 600));
}

// The dash rushes 0.6 a step from frame 10; meeting the wall on frames 11 to 16 ends it in idle
// at once, while in the open it goes on to its end (193).
TEST_F(Dknight, DashStopsAtTheWall) {
    for (const float x : {5.3f, -6.0f}) {
        SCOPED_TRACE(x);
        standAt(x);
        start(me, startAction191Anim3510Stop);
        ASSERT_TRUE(runUntil([&] { return me.actionNumber == 192; }));
        ASSERT_TRUE(runUntil([&] { return me.actionNumber != 192; }));
        const bool wall = x > 0;
        EXPECT_EQ(me.actionNumber, wall ? 1 : 193);
        if (wall) EXPECT_LE(me.frameInfo.frameIndex, 17);
        if (!wall) EXPECT_GT(me.position.x, x + 0.6f * 10);
    }
}

// dknight2's dash command remembers its button: after B the windup waits only for its
// animation, after A also for the counter to pass 49.
TEST_F(Dknight2, AWindupHoldsFor50Steps) {
    for (const KeyBits button : {KEY_B, KEY_A}) {
        SCOPED_TRACE(button);
        standAt(0);
        for (KeyBits k : {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | button})
            h.pressStep(0, k);
        ASSERT_EQ(me.actionNumber, 191);
        EXPECT_EQ(me.work.word, button == KEY_A ? 1 : 0);
        int steps = 0;
        ASSERT_TRUE(runUntil([&] {
            if (me.actionNumber == 191) ++steps;
            return me.actionNumber == 192;
        }));
        if (button == KEY_A) EXPECT_GE(steps, 50);
        EXPECT_LE(steps, button == KEY_A ? 53 : 32);
    }
}

// The remote slash lands at the lock-on target however far, once, with sound 114; without a
// target it lands 2 in front.
TEST_F(Dknight2, RemoteSlashStrikesTheTargetWhereItStands) {
    LCharacter& far = h.spawn(kDknightTypeId, kControllerNone, 2, 6.0f, 1, true);
    LCharacter& near = h.spawn(kDknightTypeId, kControllerNone, 2, -5.0f, 2, true);
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        standAt(locked ? -6.0f : -7.0f);
        me.position.z = near.position.z;
        if (!locked) near.position = {me.position.x + 2.0f, 0, near.position.z};
        me.lockOnTarget = 0;
        if (locked) lockOn(me, far);
        LCharacter& hit = locked ? far : near;
        const std::int16_t hp = hit.hp;
        const float x = me.position.x;
        start(me, startAction192Anim3520);
        ASSERT_TRUE(runUntil([&] { return me.actionNumber != 192; }));
        EXPECT_EQ(me.actionNumber, 193);
        EXPECT_NEAR(me.position.x, x, 1e-4f);
        EXPECT_LT(hit.hp, hp);
    }
    EXPECT_EQ(h.recordCount("sound 114"), 2);
}

// The computer's turns come every 30 steps: the pressed word clears every step, the held word
// and the think only on a turn.
void turnEvery30(LCharacter& c) {
    static int step = 0;
    c.pad.pressed = 0;
    if (step++ % 30 != 0) return;
    c.pad.held = 0;
    c.typeOps->run(kOpComputerThink, c);
}

// A computer dknight2 in the charge windup with its special-move timer running holds A into the
// charge hold and charges until its next turn; with the timer at 0 the hold fires on its first
// step.
TEST_F(Dknight2, ComputerHoldsTheChargeUntilItsNextTurn) {
    LCharacter& cpu = h.spawn(kDknight2TypeId, 5, 3, -4.0f, 0, false);
    characterServices().characterAiThink = turnEvery30;
    for (const int timer : {500, 0}) {
        SCOPED_TRACE(timer);
        h.run(5);
        setIdleAction(cpu);
        cpu.ai.thinkCooldown = std::int16_t(timer);
        start(cpu, startAction142Anim2210Stop);
        ASSERT_TRUE(runUntil([&] { return cpu.actionNumber == 143; }));
        int held = 0;
        ASSERT_TRUE(runUntil([&] {
            if (cpu.actionNumber == 143) ++held;
            return cpu.actionNumber == 144;
        }));
        if (timer != 0) {
            EXPECT_GT(held, 1);
            EXPECT_NEAR(wordFloat(cpu.work.word), float(held - 1) / 180, 1e-4f);
        } else {
            EXPECT_EQ(held, 1);
            EXPECT_EQ(wordFloat(cpu.work.word), 0.0f);
        }
        h.run(40);
    }
}

struct HoldCase {
    float forward, dy, dz;
    bool air, facingLeft;
    int mp, timer;
    std::vector<int> rules;  // the rules whose conditions hold, in order
};

// Which rules' conditions hold, by distance, height, depth, ground, facing, MP and timer.
TEST_F(Dknight, ThinkRuleConditionsAsATable) {
    const HoldCase cases[] = {
        {1.0f, 0, 0, false, false, 0, 0, {1, 2, 3, 4, 6, 12}},
        {1.0f, 0, 0, false, true, 250, 0, {1, 2, 3, 4, 5, 7, 12}},
        {1.0f, 0.5f, 0, false, false, 0, 0, {1, 6}},
        {2.2f, 0, 0, false, false, 150, 0, {1, 9, 12}},
        {3.5f, 0, 0, false, false, 150, 7, {12}},
        {2.8f, 0, 3.0f, false, false, 250, 0, {7}},
        {5.0f, 0, 0, false, true, 0, 0, {10}},
        {5.0f, 0, 0, false, false, 0, 0, {11}},
        {-0.5f, 0, 0, false, false, 250, 0, {}},
        {1.0f, 2.0f, 0, true, false, 150, 0, {13, 14, 15, 16, 17}},
        {1.0f, 0.5f, 0, true, false, 0, 0, {14, 15}},
        {3.5f, 0, 0, true, false, 150, 0, {16}},
        {2.5f, -1.0f, 0, true, false, 0, 0, {17}},
    };
    for (const HoldCase& t : cases) {
        SCOPED_TRACE(::testing::Message()
                     << t.forward << " " << t.dy << " " << t.dz << (t.air ? " air" : " ground")
                     << " mp " << t.mp << " timer " << t.timer);
        setFacingLeft(me, t.facingLeft);
        me.mp = std::int16_t(t.mp);
        me.ai.thinkCooldown = std::int16_t(t.timer);
        const LThinkView v{t.forward, t.dy, t.dz, !t.air};
        std::vector<int> holding;
        for (const LThinkRule& r : kKnightThink)
            if (thinkRuleHolds(r, v, me)) holding.push_back(r.id);
        EXPECT_EQ(holding, t.rules);
    }
}

struct ThinkCase {
    float forward, dy;
    bool air;
    int mp, timer;
    KeyBits held, pressed;
    int command;           // the record whose done byte is set, or -1
    int timerLo, timerHi;  // the special-move timer after the think
};

// Under the fixed seed with every chance passing, the first holding rule writes the pad as a
// player would; the MP rules set the timer within their ranges. Without a target nothing is
// written.
TEST_F(Dknight, ThinkWritesThePadOfTheFirstRule) {
    LCharacter& target = h.spawn(kDknightTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 30;
    me.maxMp = 300;
    const ThinkCase cases[] = {
        {1.0f, 0.5f, false, 0, 0, 0, KEY_B, -1, 0, 0},
        {2.8f, 0.5f, false, 250, 0, KEY_DOWN, KEY_A, -1, 120, 300},
        {3.5f, 0, false, 150, 0, KEY_RIGHT, KEY_A, -1, 0, 300},
        {3.5f, 0, false, 150, 9, 0, KEY_Y, -1, 9, 9},
        {5.0f, 0, false, 0, 0, KEY_UP, KEY_A, kCmdDownRight, 0, 0},
        {1.0f, 2.0f, true, 0, 0, KEY_DOWN, KEY_B, -1, 0, 0},
        {3.5f, 0, true, 150, 0, KEY_UP, KEY_A, kCmdRightRight, 0, 180},
        {2.5f, -1.5f, true, 0, 0, KEY_UP, KEY_A, kCmdDownDown, 0, 0},
        {7.0f, 0, false, 250, 0, KEY_UP, 0, -1, 0, 0},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.forward << " " << t.dy << (t.air ? " air" : ""));
        me.position = {0, 1, me.position.z};
        setFacingLeft(me, false);
        target.position = {t.forward, 1 + t.dy, me.position.z};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.mp = std::int16_t(t.mp);
        me.ai.thinkCooldown = std::int16_t(t.timer);
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : me.commands) r.done = 0;
        dknight_think(me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        for (int i = 0; i < int(me.commands.size()); ++i)
            EXPECT_EQ(me.commands[std::size_t(i)].done, i == t.command ? 1 : 0) << i;
        EXPECT_GE(me.ai.thinkCooldown, t.timerLo);
        EXPECT_LE(me.ai.thinkCooldown, t.timerHi);
    }
    me.ai.aiTarget = 0;
    me.pad = {};
    dknight_think(me);
    EXPECT_EQ(me.pad.pressed, 0u);
}

}  // namespace

}  // namespace dknight_test
