// The heroine in the fight harness: her B chain on a miss (the full chains on hits are in
// fighter_chains_test.cpp), the late presses that cut 96 and 99 short, 65 and 66 reaching their
// follow-ups in the air, her handlers, the magic circle's MP and flare, the dive's landing
// explosions and her think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/fighters/vosk.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"
#include "support/think_cases.h"

namespace vosk_test {

namespace {

// Her clips where the defaults are too short for what her updates key to frames.
std::vector<FightClip> voskClips() {
    return {{2030, 30, false, true, 12, 0xe0}, {2050, 28, false, true, 12, 0xe0},
            {2310, 50, false, true, 40, 0xe0}, {3510, 60, false, true, 56, 0xe0},
            {4410, 10, false, false, 12, 0},   {4420, 40, false, true, 0, 0xe0}};
}

class Vosk : public ::testing::Test {
protected:
    FightHarness h{fighterTypeRows(), voskClips()};
    LCharacter& me = h.spawn(kVoskTypeId, 0, 1, 6.6f, 1, false);

    // A dummy against the wall, in reach of every swing.
    LCharacter& spawnDummy() { return h.spawn(kVoskTypeId, kControllerNone, 2, 7.7f, 1, true); }

    // B pressed every third step until the action runs.
};

struct MissCase {
    int attack, recovery;
};

// Reaching each attack on hits, then missing (the dummy steps away): the attack ends in its
// recovery, whose combo step is 0, so later presses start no further chain attack.
TEST_F(Vosk, EachAttackEndsInItsRecoveryOnAMiss) {
    LCharacter& dummy = spawnDummy();
    for (const MissCase& t : {MissCase{65, 66}, MissCase{96, 98}, MissCase{99, 100}}) {
        SCOPED_TRACE(t.attack);
        me.position.x = 6.6f;
        dummy.position.x = 7.7f;
        setIdleAction(me);
        h.idle(0, 30);
        h.run(30);
        ASSERT_TRUE(h.mashTo(me, t.attack));
        dummy.position.x = -7.0f;
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != t.attack; }));
        EXPECT_EQ(me.actionNumber, t.recovery);
        EXPECT_EQ(me.comboStep, 0);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
    }
}

struct CutCase {
    int attack;
    bool hit;
    int next;
};

// A press after frame 21 of 96 (19 of 99) ends it early: in the recovery after a miss, in the
// next attack after a hit (the same press raises the step).
TEST_F(Vosk, LatePressCutsTheAttackShort) {
    LCharacter& dummy = spawnDummy();
    const CutCase cases[] = {{96, false, 98}, {96, true, 99}, {99, false, 100}, {99, true, 101}};
    for (const CutCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.attack << (t.hit ? " hit" : " miss"));
        me.position.x = 6.6f;
        dummy.position.x = 7.7f;
        setIdleAction(me);
        h.idle(0, 30);
        h.run(30);
        ASSERT_TRUE(h.mashTo(me, t.attack));
        if (!t.hit) dummy.position.x = -7.0f;
        const int cut = t.attack == 96 ? 21 : 19;
        ASSERT_TRUE(h.runUntil([&] { return me.frameInfo.frameIndex > cut; }));
        ASSERT_EQ(me.actionNumber, t.attack);
        EXPECT_FALSE(animationFinished(me));
        h.pressStep(0, KEY_B);
        EXPECT_EQ(me.actionNumber, t.next);
    }
}

// 65 and 66 have no ground test: lifted off the ground they still go 65, 66, idle; 96 falls.
TEST_F(Vosk, FirstAttackAndItsRecoveryIgnoreTheGround) {
    h.pressStep(0, KEY_B);
    ASSERT_EQ(me.actionNumber, 65);
    me.position.y = 3;
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 65; }));
    EXPECT_EQ(me.actionNumber, 66);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 66; }));
    EXPECT_EQ(me.actionNumber, 1);

    LCharacter& dummy = spawnDummy();
    me.position = {6.6f, 0, dummy.position.z};
    setIdleAction(me);
    h.idle(0, 60);
    h.run(60);
    ASSERT_TRUE(h.mashTo(me, 96));
    me.position.y = 3;
    h.run(2);
    EXPECT_EQ(me.actionNumber, 15);
}

struct HandlerCase {
    std::vector<KeyBits> steps;  // pad words, one a step, from idle
    int action;
    bool facingLeft;
};

// The ground handlers' rows, each reached through the real pad and command matcher.
TEST_F(Vosk, GroundInputsStartTheirActions) {
    const HandlerCase cases[] = {
        {walkThen(KEY_LEFT, KEY_LEFT | KEY_B), 186, true},
        {{KEY_B}, 65, false},
        {walkThen(KEY_LEFT, KEY_LEFT | KEY_A), 124, true},
        {walkThen(KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_A), 156, false},
        {{KEY_A}, 147, false},
        {{KEY_DOWN | KEY_B}, 137, false},
        {{KEY_Y}, 41, false},
        {{KEY_DOWN, KEY_DOWN | KEY_LEFT, KEY_DOWN | KEY_LEFT | KEY_B}, 191, true},
        {{KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_A}, 199, false},
        {{KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_A}, 132, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(t.action);
        me.position = {0, 0, me.position.z};
        setFacingLeft(me, false);
        setIdleAction(me);
        h.idle(0, 30);
        h.run(30);
        for (KeyBits k : t.steps) h.pressStep(0, k);
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
    }
}

// The A combination runs 124 to 127 and idles.
TEST_F(Vosk, ACombinationRunsItsFourParts) {
    for (KeyBits k : walkThen(KEY_RIGHT, KEY_RIGHT | KEY_A)) h.pressStep(0, k);
    h.run(90);
    EXPECT_TRUE(containsRun(h.actions(0), {124, 125, 126, 127, 1}))
        << ::testing::PrintToString(h.actions(0));
}

// The rising slash after down-down: A gives the larger forward steps and rise, and it ends in a
// fall whatever the ground.
TEST_F(Vosk, RisingSlashGoesFurtherWithA) {
    float reached[2] = {};
    for (KeyBits button : {KEY_B, KEY_A}) {
        me.position = {0, 0, me.position.z};
        setIdleAction(me);
        h.idle(0, 30);
        h.run(30);
        for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | button}) h.pressStep(0, k);
        ASSERT_EQ(me.actionNumber, 132);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 132; }));
        EXPECT_EQ(me.actionNumber, 15);
        reached[button == KEY_A] = me.position.x;
    }
    EXPECT_GT(reached[1], reached[0] * 2.5f);
}

// The textures outlive the harness's world (the base is made first and dropped last).
class VoskMagic : public MemoryEffectTextures, public Vosk {
protected:
    LCharacter& target = h.spawn(kVoskTypeId, kControllerNone, 2, 4.0f, 1, true);

    void castWith(int mp) {
        me.position = {-4.0f, 0, target.position.z};
        me.maxMp = 300;
        me.mp = std::int16_t(mp);
        me.lockOnTarget = target.handle;
        for (KeyBits k : {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_B})
            h.pressStep(0, k);
        ASSERT_EQ(me.actionNumber, 191);
    }
};

// With 150 MP: the sound once, 100 MP paid once on frame 53, and a homing flare that finds the
// target and takes hit points.
TEST_F(VoskMagic, CircleWithEnoughMpPaysOnceAndTheFlareHits) {
    castWith(150);
    const float startX = me.position.x;
    ASSERT_TRUE(h.runUntil([&] { return me.frameInfo.frameIndex >= 53; }));
    h.step();
    EXPECT_EQ(me.mp, 50);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 191; }));
    EXPECT_EQ(me.mp, 50);
    EXPECT_EQ(h.recordCount("sound 80"), 1);
    EXPECT_GT(me.position.x, startX + 1.0f);  // she walks in
    h.run(120);
    EXPECT_LT(target.hp, target.maxHp);
}

// Below 100 MP it is a plain walk-in swing: no sound, no flare, no cost.
TEST_F(VoskMagic, CircleWithoutMpCostsNothingAndFiresNothing) {
    castWith(99);
    const int before = int(h.world.objects.liveCount);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 191; }));
    h.run(60);
    EXPECT_EQ(me.mp, 99);
    EXPECT_EQ(h.recordCount("sound 80"), 0);
    EXPECT_EQ(target.hp, target.maxHp);
    EXPECT_LE(int(h.world.objects.liveCount), before);
}

struct RateCase {
    float rate;
    int mp;
    bool stalePaid;  // the paid flag left set by an earlier circle
    int mpAfter;
    int sounds;  // of the circle's sound 80
    bool sparks;
};

// Above time rate 1 the animation may step over frames 1 and 53: the circle still opens, costs
// and fires once, and without the MP a paid flag left from an earlier circle is cleared, so no
// spark gathers.
TEST_F(VoskMagic, CircleKeepsItsFramesAtFasterTimeRates) {
    const RateCase cases[] = {{2, 150, false, 50, 1, true},
                              {1.5f, 150, false, 50, 1, true},
                              {2, 50, true, 50, 0, false},
                              {1.5f, 50, true, 50, 0, false}};
    for (const RateCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << "rate " << t.rate << " mp " << t.mp);
        h.run(30);
        setIdleAction(me);
        h.idle(0, 40);
        h.run(40);
        me.timeScale = t.rate;
        const int soundsBefore = h.recordCount("sound 80");
        castWith(t.mp);
        if (t.stalePaid) me.typeWork.airCounters[2] = 1;
        bool sparks = false;
        ASSERT_TRUE(h.runUntil([&] {
            sparks = sparks || h.liveNamed("ScaleEffect") > 0;
            return me.actionNumber != 191;
        }));
        EXPECT_EQ(me.mp, t.mpAfter);
        EXPECT_EQ(h.recordCount("sound 80") - soundsBefore, t.sounds);
        EXPECT_EQ(sparks, t.sparks);
        me.timeScale = 1;
    }
}

struct DiveCase {
    KeyBits button;
    int explosions;
};

// Down-down in the air starts the dive; on the first step that sees the ground the explosions
// come before the handlers, so a B pressed on that very step starts the next attack only after
// them. The A dive sets off two.
TEST_F(Vosk, DiveExplodesOnTheFirstGroundStepBeforeTheHandlers) {
    for (const DiveCase& t : {DiveCase{KEY_B, 1}, DiveCase{KEY_A, 2}}) {
        SCOPED_TRACE(t.explosions);
        me.position = {-4.0f, 4.0f, me.position.z};
        setFallAction(me);
        h.run(2);
        for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | t.button}) h.pressStep(0, k);
        ASSERT_EQ(me.actionNumber, 180);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 181 && onGround(me); }, 60));
        const int before = h.liveNamed("EXplosionShot");
        h.pressStep(0, KEY_B);
        EXPECT_EQ(h.liveNamed("EXplosionShot") - before, t.explosions);
        EXPECT_EQ(me.actionNumber, 65);
        h.run(120);
    }
}

// The dive's landing runs on through its recoveries to idle.
TEST_F(Vosk, DiveRecoversToIdle) {
    me.position = {-4.0f, 4.0f, me.position.z};
    setFallAction(me);
    h.run(2);
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_B}) h.pressStep(0, k);
    h.run(150);
    EXPECT_TRUE(containsRun(h.actions(0), {180, 181, 182, 183, 184, 185, 1}))
        << ::testing::PrintToString(h.actions(0));
}

// A press during the air slash whose start the re-entry test refuses starts nothing, so the
// slash's arc goes on: she never hangs in the air for a step while A comes every other step.
TEST_F(Vosk, PressesDuringTheAirSlashNeverHoldHerInTheAir) {
    me.position = {-4.0f, 12.0f, me.position.z};
    setFallAction(me);
    h.run(2);
    h.pressStep(0, KEY_A);
    ASSERT_EQ(me.actionNumber, 79);
    int held = 0, steps = 0;
    for (int i = 0; i < 60 && me.actionNumber == 79; ++i, ++steps) {
        const float y = me.position.y;
        h.pressStep(0, i % 2 == 0 ? KEY_A : KeyBits(0));
        if (me.actionNumber == 79 && me.position.y == y) ++held;
    }
    EXPECT_GE(steps, 14);  // the presses came while her windows were open (from frame 12)
    EXPECT_EQ(held, 0);
}

// With every chance passing (aggressiveness 11) the first rule whose distances hold writes the
// pad; held starts as KEY_UP, so a rule that keeps it shows KEY_UP.
TEST_F(Vosk, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kVoskTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const ThinkCase cases[] = {
        {1.0f, 0.5f, 0, false, false, KEY_UP, KEY_B, kCmdDownRight},
        {1.0f, 0.5f, 0, false, true, KEY_UP, KEY_B, kCmdDownLeft},
        {2.5f, 0, 0, false, false, 0, KEY_Y, -1},
        {2.5f, 0.5f, 0, false, false, KEY_DOWN, KEY_B, -1},
        {3.5f, 0.5f, 0, false, false, KEY_RIGHT, KEY_A, -1},
        {3.5f, 0.5f, 0, false, true, KEY_LEFT, KEY_A, -1},
        {4.5f, 0, 0, false, false, KEY_UP, 0, -1},
        {-0.5f, 0, 0, false, false, KEY_UP, 0, -1},
        {1.0f, 0, 1.6f, false, false, KEY_UP, 0, -1},
        {1.0f, 0, 0, true, false, 0, KEY_B, -1},
        {4.0f, 0, 0, true, false, KEY_UP, KEY_A, kCmdDownDown},
        {7.0f, 0, 0, true, false, KEY_UP, 0, -1},
    };
    expectThinkCases(me, target, me.typeOps->ops[kOpComputerThink], {0, 1, me.position.z}, cases);
    expectNoPressWithoutChance(me, target, me.typeOps->ops[kOpComputerThink],
                               {1.0f, 1, me.position.z});
}

}  // namespace

}  // namespace vosk_test
