// The samurai in the fight harness: the handlers as decision tables, both chains on misses and
// the A chain cutting into the B chain but not into itself (each chain on hits is in
// fighter_chains_test.cpp), the charge ladder at its hold-duration edges, the counter stances
// firing only on a blow with the latch clear, the dash slash stopping at a wall, the swoop's end
// rules, the remote slash's MP and landing point, and the think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/fighters/samurai.h"
#include "game/fighters/samurai_local.h"
#include "game/objects/character_services.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"
#include "support/think_cases.h"

namespace samurai_test {

namespace {

// His clips where the defaults do not fit what his updates key to frames.
std::vector<FightClip> samuraiClips() {
    return {{2210, 10, false, false, 12, 0},   {2220, 40, false, false, 12, 0xe0, true},
            {4510, 10, false, false, 12, 0},   {4520, 40, false, false, 12, 0xe0, true},
            {3570, 24, false, true, 12, 0xe0}, {3610, 36, false, false, 30, 0xe0},
            {4410, 6, false, false, 12, 0},    {4420, 16, true, false, 0, 0}};
}

class Samurai : public ::testing::Test {
protected:
    FightHarness h{fighterTypeRows(), samuraiClips()};
    LCharacter& me = h.spawn(kSamuraiTypeId, 0, 1, 6.6f, 1, false);

    // A dummy against the wall, in reach of every swing.
    LCharacter& spawnDummy() { return h.spawn(kSamuraiTypeId, kControllerNone, 2, 7.7f, 1, true); }
    // The button pressed every third step until the action runs.
    void reset(float x) {
        me.position = {x, 0, me.position.z};
        setFacingLeft(me, false);
        setIdleAction(me);
        me.connectLatch = 0;
        h.idle(0, 30);
        h.run(30);
    }
};

struct HandlerCase {
    const char* name;
    bool (*handler)(LCharacter&);
    bool air;
    KeyBits held, pressed;
    int command;  // a record whose done byte is set, or -1
    int step;     // the combo step before
    bool started;
    int action;  // when started
    bool facingLeft;
};

// Each handler's rows: ground and air, buttons, exact directions, commands and combo steps. A
// row that uses a command clears its done byte; the rows that start nothing leave the action.
TEST_F(Samurai, HandlersAsDecisionTables) {
    const auto B = samurai_handleButtonB, A = samurai_handleButtonA, C = samurai_handleCommand;
    const HandlerCase cases[] = {
        {"B low cut", B, false, KEY_DOWN, KEY_B, -1, 0, true, 137, false},
        {"B down-left not exact", B, false, KEY_DOWN | KEY_LEFT, KEY_B, -1, 0, true, 132, true},
        {"B chain from step 0", B, false, 0, KEY_B, -1, 0, true, 132, false},
        {"B not into the B chain", B, false, 0, KEY_B, -1, 1, false, 0, false},
        {"B not into the A chain", B, false, 0, KEY_B, -1, 4, false, 0, false},
        {"B air slash", B, true, 0, KEY_B, -1, 3, true, 78, false},
        {"A charge", A, false, KEY_DOWN, KEY_A, -1, 5, true, 191, false},
        {"A chain from step 0", A, false, 0, KEY_A, -1, 0, true, 147, false},
        {"A cuts into step 1", A, false, 0, KEY_A, -1, 1, true, 147, false},
        {"A cuts into step 3", A, false, KEY_LEFT, KEY_A, -1, 3, true, 147, true},
        {"A not into step 4", A, false, 0, KEY_A, -1, 4, false, 0, false},
        {"A not into step 6", A, false, 0, KEY_A, -1, 6, false, 0, false},
        {"Y lock-on", A, false, 0, KEY_Y, -1, 0, true, 41, false},
        {"Y not in the air", A, true, 0, KEY_Y, -1, 0, false, 0, false},
        {"A air slash", A, true, 0, KEY_A, -1, 0, true, 212, false},
        {"down-left B", C, false, 0, KEY_B, kCmdDownLeft, 0, true, 199, true},
        {"down-right A", C, false, 0, KEY_A, kCmdDownRight, 0, true, 199, false},
        {"down-down B", C, false, 0, KEY_B, kCmdDownDown, 0, true, 186, false},
        {"down-down A", C, false, 0, KEY_A, kCmdDownDown, 0, true, 142, false},
        {"down-down X on the ground", C, false, 0, KEY_X, kCmdDownDown, 0, false, 0, false},
        {"air down-down X", C, true, 0, KEY_X, kCmdDownDown, 0, true, 217, false},
        {"air down-down B", C, true, 0, KEY_B, kCmdDownDown, 0, false, 0, false},
        {"down-left without a button", C, false, 0, 0, kCmdDownLeft, 0, false, 0, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(t.name);
        setIdleAction(me);
        setFacingLeft(me, false);
        me.comboStep = std::uint8_t(t.step);
        readyHandlerCall(me, t.air, t.held, t.pressed, t.command);
        EXPECT_EQ(t.handler(me), t.started);
        EXPECT_EQ(me.actionNumber, t.started ? t.action : 1);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        if (t.command >= 0) EXPECT_EQ(me.commands[std::size_t(t.command)].done, t.started ? 0 : 1);
    }
}

// The variants: the remote slash's is 0 after B and 1 after A; the air slash writes 1.
TEST_F(Samurai, VariantStartsWriteTheirVariant) {
    me.contactFlags = kContactCollision | kContactOnGround;
    for (KeyBits button : {KEY_B, KEY_A}) {
        setIdleAction(me);
        me.commands[kCmdDownRight].done = 1;
        me.pad = {0, button, 0};
        ASSERT_TRUE(samurai_handleCommand(me));
        EXPECT_EQ(startVariant(me), button == KEY_A ? 1 : 0);
    }
    me.contactFlags = kContactCollision;
    me.work.word = 0;
    me.pad = {0, KEY_A, 0};
    ASSERT_TRUE(samurai_handleButtonA(me));
    EXPECT_EQ(startVariant(me), 1);
}

struct MissCase {
    KeyBits button;
    int attack, recovery, restart;
};

// Reaching each attack on hits, then missing: the attack ends in its recovery with step 0, and
// the button there starts the chain's first attack again (B 132, A 147), not the next one.
TEST_F(Samurai, EachAttackEndsInItsRecoveryOnAMiss) {
    LCharacter& dummy = spawnDummy();
    const MissCase cases[] = {{KEY_B, 132, 133, 132},
                              {KEY_B, 134, 135, 132},
                              {KEY_A, 147, 148, 147},
                              {KEY_A, 149, 150, 147}};
    for (const MissCase& t : cases) {
        SCOPED_TRACE(t.attack);
        reset(6.6f);
        dummy.position.x = 7.7f;
        ASSERT_TRUE(h.mashTo(me, t.attack, t.button));
        dummy.position.x = -7.0f;
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != t.attack; }));
        EXPECT_EQ(me.actionNumber, t.recovery);
        EXPECT_EQ(me.comboStep, 0);
        ASSERT_TRUE(h.runUntil([&] { return me.frameInfo.frameIndex >= 12; }));  // windows open
        ASSERT_EQ(me.actionNumber, t.recovery);
        h.pressStep(0, t.button);
        EXPECT_EQ(me.actionNumber, t.restart);
    }
}

// A press during 134 after its touch leads straight to 136; a press before the touch is lost
// (the step stays 2) and 135 follows.
TEST_F(Samurai, PressBeforeTheTouchIsLost) {
    LCharacter& dummy = spawnDummy();
    for (bool afterTouch : {true, false}) {
        SCOPED_TRACE(afterTouch);
        reset(6.6f);
        dummy.position.x = 7.7f;
        ASSERT_TRUE(h.mashTo(me, 134, KEY_B));
        if (afterTouch) {
            ASSERT_TRUE(h.runUntil([&] { return me.connectLatch != 0; }));
        } else {
            dummy.position.x = -7.0f;
            me.connectLatch = 0;  // 134's start cleared it; no touch follows
            h.run(1);
        }
        h.pressStep(0, KEY_B);
        EXPECT_EQ(me.comboStep, afterTouch ? 3 : 2);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 134; }));
        EXPECT_EQ(me.actionNumber, afterTouch ? 136 : 135);
    }
}

// A in a window of the B chain cuts into the A chain; A in a window of an A attack (step 4 to
// 6) does not restart it.
TEST_F(Samurai, AChainCutsIntoTheBChainButNotIntoItself) {
    LCharacter& dummy = spawnDummy();
    for (int attack : {132, 134, 147, 149}) {
        SCOPED_TRACE(attack);
        reset(6.6f);
        dummy.position.x = 7.7f;
        ASSERT_TRUE(h.mashTo(me, attack, attack < 140 ? KEY_B : KEY_A));
        dummy.position.x = -7.0f;
        ASSERT_TRUE(h.runUntil([&] { return me.frameInfo.frameIndex >= 12; }));
        ASSERT_EQ(me.actionNumber, attack);
        const std::uint8_t step = me.comboStep;
        h.pressStep(0, KEY_A);
        if (attack < 140) {
            EXPECT_EQ(me.actionNumber, 147);
            EXPECT_EQ(me.comboStep, 4);
        } else {
            EXPECT_EQ(me.actionNumber, attack);
            EXPECT_EQ(me.comboStep, step);
        }
    }
}

struct ChargeCase {
    int holdSteps;  // steps KEY_A is held, counting the step of down and A
    std::vector<int> actions;
};

// The level depends only on how long A stays held: the edges of each rung (action frame 10 of
// 191, 20 of 192, 20 of 194) and a long hold that stays in 196 until the release.
TEST_F(Samurai, ChargeLadderByHoldDuration) {
    const ChargeCase cases[] = {
        {1, {191, 193, 1}},
        {9, {191, 193, 1}},
        {10, {191, 192, 193, 1}},
        {29, {191, 192, 193, 1}},
        {30, {191, 192, 194, 195}},
        {49, {191, 192, 194, 195}},
        {50, {191, 192, 194, 196, 197}},
        {120, {191, 192, 194, 196, 197}},
    };
    for (const ChargeCase& t : cases) {
        SCOPED_TRACE(t.holdSteps);
        reset(-7.0f);
        const std::size_t before = h.actions(0).size();
        h.press(0, KEY_DOWN | KEY_A);
        h.hold(0, KEY_A, t.holdSteps - 1);
        h.run(t.holdSteps - 1);
        if (t.holdSteps > 60) EXPECT_EQ(me.actionNumber, 196);
        h.run(60);
        const std::vector<int> all = h.actions(0);
        const std::vector<int> seen(all.begin() + std::ptrdiff_t(before), all.end());
        EXPECT_TRUE(containsRun(seen, t.actions)) << ::testing::PrintToString(seen);
        for (int level : {192, 194, 196})
            if (std::find(t.actions.begin(), t.actions.end(), level) == t.actions.end())
                EXPECT_EQ(std::count(seen.begin(), seen.end(), level), 0) << level;
    }
}

// The dash slash stops at once when it runs into a side wall from frame 8 on; in the open it
// plays to its end.
TEST_F(Samurai, DashSlashStopsAtAWall) {
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall);
        reset(wall ? 4.0f : -7.5f);
        h.press(0, KEY_DOWN | KEY_A);
        h.hold(0, KEY_A, 59);
        h.run(61);
        ASSERT_EQ(me.actionNumber, 197);
        int lastFrame = 0;  // the last frame 197 showed
        for (int i = 0; i < 60 && me.actionNumber == 197; ++i) {
            lastFrame = me.frameInfo.frameIndex;
            h.step();
        }
        EXPECT_EQ(me.actionNumber, 1);
        if (wall) {
            EXPECT_FLOAT_EQ(me.position.x, 8.0f);
            EXPECT_LE(lastFrame, 11);  // ended within the dash, long before the clip's end
        } else {
            EXPECT_GE(lastFrame, 22);
            EXPECT_GT(me.position.x, -7.5f + 1.35f * 5);
        }
    }
}

struct StanceCase {
    const char* name;
    bool latchSet;
    bool blow;  // another side's attack meets the stance's kind-2 box
    int next;
};

// The ground stance (142 -> 143) counters with 145 only when a real blow meets its kind-2 box
// while the connect latch is clear; with the latch set, or with no blow, it lowers into 144
// from action frame 31.
TEST_F(Samurai, GroundStanceCountersOnlyABlowWithTheLatchClear) {
    LCharacter& foe = h.spawn(kSamuraiTypeId, 1, 2, 0, 1, true);
    const StanceCase cases[] = {{"blow", false, true, 145},
                                {"blow with the latch set", true, true, 144},
                                {"no blow", false, false, 144}};
    for (const StanceCase& t : cases) {
        SCOPED_TRACE(t.name);
        reset(-4.0f);
        foe.position = {-2.9f, 0, me.position.z};
        setFacingLeft(foe, true);
        setIdleAction(foe);
        h.command(0, {KEY_DOWN, 0, KEY_DOWN}, KEY_A);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 143; }, 40));
        if (t.latchSet) me.connectLatch = 1;
        if (t.blow) h.press(1, KEY_B);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 143; }, 60));
        EXPECT_EQ(me.actionNumber, t.next);
        if (t.next == 144) EXPECT_GE(me.actionFrame, 0);
        EXPECT_EQ(me.hp, me.maxHp);
        me.hp = me.maxHp;
        h.run(60);
    }
}

struct ContactCase {
    const char* name;
    int first, second, third, fourth;  // which contact values of record 0 are set
    bool counters;
};

// Only the third contact value (a blow on the kind-2 box) counts, on the ground and in the air;
// the others are the attack's own contacts.
TEST_F(Samurai, StancesReadOnlyTheThirdContactValue) {
    const ContactCase cases[] = {{"first", 1, 0, 0, 0, false},
                                 {"second", 0, 1, 0, 0, false},
                                 {"fourth", 0, 0, 0, 1, false},
                                 {"third", 0, 0, 1, 0, true}};
    for (bool air : {false, true}) {
        for (const ContactCase& t : cases) {
            SCOPED_TRACE(::testing::Message() << t.name << (air ? " air" : " ground"));
            reset(-4.0f);
            if (air) {
                me.position.y = 4.0f;
                setFallAction(me);
                h.run(2);
                h.command(0, {KEY_DOWN, 0, KEY_DOWN}, KEY_X);
            } else {
                h.command(0, {KEY_DOWN, 0, KEY_DOWN}, KEY_A);
            }
            const int stance = air ? 218 : 143;
            ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == stance; }, 40));
            h.run(2);
            LReceivedHit& r = me.records[0];
            r.clashPartner = ObjectHandle(t.first);
            r.guardMet = ObjectHandle(t.second);
            r.guardedFrom = ObjectHandle(t.third);
            r.hitTarget = ObjectHandle(t.fourth);
            h.step();
            EXPECT_EQ(me.actionNumber, t.counters ? (air ? 220 : 145) : stance);
            EXPECT_EQ(me.records[0].guardedFrom, 0u);
            h.run(80);
        }
    }
}

// The air stance (217 -> 218) lowers into 219 from action frame 31 when nothing meets it, and
// lands idle when it reaches the ground.
TEST_F(Samurai, AirStanceLowersWithoutABlow) {
    reset(-4.0f);
    me.position.y = 4.0f;
    setFallAction(me);
    h.run(2);
    h.command(0, {KEY_DOWN, 0, KEY_DOWN}, KEY_X);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 218; }, 40));
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 218; }, 60));
    EXPECT_EQ(me.actionNumber, 219);
    EXPECT_TRUE(containsRun(h.actions(0), {217, 218, 219}));
}

struct SwoopCase {
    float startY;
    float gravity;  // 0: his own
    bool atFrameCap;
};

// The swoop dives and climbs; begun below 2 it ends as soon as it climbs above 2.0, begun at 2
// or higher as soon as it climbs above its start height, and at action frame 68 at the latest.
TEST_F(Samurai, SwoopEndsByItsHeightRules) {
    const SwoopCase cases[] = {
        {1.0f, 0, false}, {2.0f, 0, false}, {3.0f, 0, false}, {3.0f, 0.0005f, true}};
    for (const SwoopCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.startY << " " << t.gravity);
        reset(-7.5f);
        me.position.y = t.startY;
        const float gravity = me.gravity;
        if (t.gravity != 0) me.gravity = t.gravity;
        me.contactFlags = kContactCollision;
        samurai_startSwoop213(me);
        ASSERT_EQ(me.actionNumber, 213);
        float lastY = me.position.y;
        int lastFrame = 0;  // the action frame the last update of 213 saw
        while (me.actionNumber == 213 && lastFrame < 100) {
            lastY = me.position.y;
            lastFrame = me.actionFrame;
            h.step();
        }
        me.gravity = gravity;
        ASSERT_EQ(me.actionNumber, 214);
        const float end = t.startY < 2 ? 2.0f : t.startY;
        if (t.atFrameCap) {
            EXPECT_EQ(lastFrame, 68);
            EXPECT_LE(me.position.y, end);
        } else {
            EXPECT_LT(lastFrame, 68);
            EXPECT_GT(me.position.y, end);
            EXPECT_LE(lastY, end);
        }
        h.run(120);
    }
}

// A in the air: the air slash, then the swoop from its end, its landing action and idle on the
// ground.
TEST_F(Samurai, AirSlashLeadsIntoTheSwoop) {
    reset(-7.5f);
    me.position.y = 3.0f;
    setFallAction(me);
    h.run(2);
    h.pressStep(0, KEY_A);
    ASSERT_EQ(me.actionNumber, 212);
    EXPECT_EQ(startVariant(me), 1);
    h.run(200);
    EXPECT_TRUE(containsRun(h.actions(0), {212, 213, 214}))
        << ::testing::PrintToString(h.actions(0));
    EXPECT_EQ(me.actionNumber, 1);
}

struct RemoteCase {
    int mp;
    float timeScale;
    bool lockOn;
    float dummyAhead;
    int mpAfter;
    bool hits;
};

// At frame 24, with 100 MP or more: the swing sound, the blow at the lock-on target (or 3 ahead
// without one) and 100 MP, once even at time rate 2. Below 100 MP nothing of it.
TEST_F(Samurai, RemoteSlashPaysOnceAndLandsWhereItShould) {
    LCharacter& dummy = h.spawn(kSamuraiTypeId, kControllerNone, 2, 0, 1, true);
    const RemoteCase cases[] = {
        {150, 1, false, 3.0f, 50, true},  {150, 2, false, 3.0f, 50, true},
        {100, 1, false, 3.0f, 0, true},   {99, 1, false, 3.0f, 99, false},
        {150, 1, false, 7.0f, 50, false}, {150, 1, true, 7.0f, 50, true},
    };
    for (const RemoteCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.mp << " x" << t.timeScale << " ahead "
                                          << t.dummyAhead << (t.lockOn ? " locked" : ""));
        reset(-6.0f);
        dummy.position = {-6.0f + t.dummyAhead, 0, me.position.z};
        dummy.hp = dummy.maxHp;
        setIdleAction(dummy);
        me.maxMp = 300;
        me.mp = std::int16_t(t.mp);
        me.lockOnTarget = 0;
        if (t.lockOn) {  // a lock as the lock-on attack leaves it: the target and its marker
            me.lockOnTarget = dummy.handle;
            me.lockMarker = characterServices().spawnLockOnMarker(me, dummy.handle);
        }
        me.timeScale = t.timeScale;
        const int sounds = h.recordCount("sound 114");
        h.command(0, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_B);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 199; }, 10));
        ASSERT_TRUE(h.runUntil([&] { return me.frameInfo.frameIndex >= 24; }, 40));
        h.step();  // the update that sees frame 24 (a hit then gives MP back)
        EXPECT_EQ(me.mp, t.mpAfter);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 199; }, 60));
        me.timeScale = 1;
        EXPECT_EQ(h.recordCount("sound 114") - sounds, t.mp >= 100 ? 1 : 0);
        EXPECT_EQ(dummy.hp < dummy.maxHp, t.hits);
    }
}

// The remote slash's payment is keyed to frame 24 once: a held frame pays nothing more.
TEST_F(Samurai, RemoteSlashOnAHeldFramePaysOnce) {
    me.maxMp = 300;
    me.mp = 300;
    h.command(0, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_A);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 199; }, 10));
    ASSERT_TRUE(h.runUntil([&] { return me.frameInfo.frameIndex == 24; }, 40));
    for (int i = 0; i < 3; ++i) samurai_dispatchAction(me);  // three updates on frame 24
    EXPECT_EQ(me.mp, 200);
}

// With every chance passing (aggressiveness 11) the first rule whose distances hold writes the
// pad; held starts as KEY_UP, so a command rule (which keeps it) shows KEY_UP. A target behind
// gets nothing.
TEST_F(Samurai, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kSamuraiTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const ThinkCase cases[] = {
        {3.5f, 0.5f, 0, false, false, KEY_UP, KEY_B, kCmdDownRight},
        {3.5f, 0.5f, 0, false, true, KEY_UP, KEY_B, kCmdDownLeft},
        {3.5f, 0, 0.5f, false, false, KEY_UP, KEY_B, kCmdDownRight},
        {4.0f, 0, 0, false, false, KEY_UP, 0, -1},
        {2.5f, 0, 3.0f, false, false, KEY_UP, KEY_B, kCmdDownDown},
        {2.5f, 0.5f, 3.0f, false, false, KEY_UP, 0, -1},
        {3.0f, 0, 3.0f, false, false, KEY_UP, 0, -1},
        {1.0f, 0, 0, false, false, KEY_UP, KEY_B, kCmdDownRight},
        {-0.5f, 0, 0, false, false, KEY_UP, 0, -1},
        {1.0f, 0, 0, true, false, 0, KEY_B, -1},
        {1.0f, 0.6f, 0, true, false, 0, KEY_B, -1},
        {5.5f, 4.0f, 0, true, false, 0, KEY_B, -1},
        {5.5f, -4.5f, 0, true, false, KEY_UP, 0, -1},
        {6.0f, 0, 0, true, false, KEY_UP, 0, -1},
        {1.0f, 0, 1.2f, true, false, KEY_UP, 0, -1},
    };
    expectThinkCases(me, target, me.typeOps->ops[kOpComputerThink], {0, 1, me.position.z}, cases);
}

struct Outcome {
    KeyBits held, pressed;
    int command;
};

// With the target in reach of every rule (1 ahead, level, same depth) and aggressiveness 1, the
// rules draw in order with their own chances: over 4,000 thinks under the fixed seed each
// outcome comes about as often as its place and chance say (a draw passes with n / 101).
TEST_F(Samurai, ThinkRulesDrawInOrderWithTheirChances) {
    LCharacter& target = h.spawn(kSamuraiTypeId, kControllerNone, 2, 1.0f, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 1;
    me.position = {0, 0, target.position.z};
    target.position.y = 0;
    struct Rule {
        int chance;
        Outcome outcome;
    };
    const std::vector<Rule> ground = {{30, {KEY_UP, KEY_B, kCmdDownRight}},
                                      {30, {KEY_DOWN, KEY_B, -1}},
                                      {20, {KEY_DOWN, KEY_A, -1}},
                                      {30, {KEY_UP, KEY_B, kCmdDownDown}},
                                      {10, {KEY_UP, KEY_A, kCmdDownDown}},
                                      {40, {0, KEY_A, -1}},
                                      {50, {0, KEY_B, -1}},
                                      {10, {0, KEY_Y, -1}}};
    const std::vector<Rule> air = {{50, {0, KEY_B, -1}},  // rules 1 and 2 write the same
                                   {30, {0, KEY_B, -1}},
                                   {30, {KEY_UP, KEY_X, kCmdDownDown}}};
    for (bool inAir : {false, true}) {
        SCOPED_TRACE(inAir ? "air" : "ground");
        const std::vector<Rule>& rules = inAir ? air : ground;
        std::vector<Outcome> outcomes;
        std::vector<double> expected;
        double left = 1;
        for (const Rule& r : rules) {
            const double p = left * r.chance / 101.0;
            left -= p;
            const auto same = [&](const Outcome& o) {
                return o.held == r.outcome.held && o.pressed == r.outcome.pressed &&
                       o.command == r.outcome.command;
            };
            const auto it = std::find_if(outcomes.begin(), outcomes.end(), same);
            if (it == outcomes.end()) {
                outcomes.push_back(r.outcome);
                expected.push_back(p);
            } else {
                expected[std::size_t(it - outcomes.begin())] += p;
            }
        }
        outcomes.push_back({KEY_UP, 0, -1});  // nothing written
        expected.push_back(left);
        std::vector<int> counts(outcomes.size(), 0);
        constexpr int kThinks = 4000;
        for (int i = 0; i < kThinks; ++i) {
            me.contactFlags = inAir ? kContactCollision : kContactCollision | kContactOnGround;
            me.pad = {KEY_UP, 0, 0};
            for (CommandRecord& r : me.commands) r.done = 0;
            me.typeOps->run(kOpComputerThink, me);
            int command = -1;
            for (int k = 0; k < int(me.commands.size()); ++k)
                if (me.commands[std::size_t(k)].done) command = k;
            for (std::size_t o = 0; o < outcomes.size(); ++o)
                if (outcomes[o].held == me.pad.held && outcomes[o].pressed == me.pad.pressed &&
                    outcomes[o].command == command)
                    ++counts[o];
        }
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), kThinks);
        for (std::size_t o = 0; o < outcomes.size(); ++o)
            EXPECT_NEAR(double(counts[o]) / kThinks, expected[o], 0.025) << o;
    }
}

}  // namespace

}  // namespace samurai_test
