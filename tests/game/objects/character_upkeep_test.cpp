/*
 * Exercises the per-step upkeep of a character: status timers, skill mode, regeneration, revival,
 * stat modifiers and fading. The tests call the update functions directly instead of through a
 * whole think, so they can set a timer and count exact steps. Effects are read from the
 * character's gauges and from the stage flags, attack pool, sounds and marks that the updates
 * write. The status tick must be advanced between status updates, which the fixture does in the
 * think's place. Timers count down, and their remaining value decides when drains and repeated
 * hits happen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/effect_hooks.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_world.h"
#include "game/objects/stat_block.h"
#include "object_test_support.h"

namespace {

// Inherits silent behaviour for the rest of the presentation and records sound ids in the order
// they are played.
class SoundLog : public LNoPresentation {
public:
    void playSoundEffect(int id) override { sounds.push_back(id); }
    std::vector<int> sounds;
};

class Upkeep : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        resetHitPools();
        resetCharacterServices();
        // Installed after the reset, which would otherwise remove the upkeep services again.
        installCharacterUpkeep();
        setObjectPresentation(&log);
        stageWorld().flags = 0;
    }
    void TearDown() override {
        // The log is a member of the fixture, so it is detached before it goes away.
        setObjectPresentation(nullptr);
        resetCharacterServices();
        ObjectTest::TearDown();
    }

    // Each call makes another character with full hit points and Vitality 13, and earlier ones
    // stay alive. The current magic points are not set here, so tests that depend on them fill
    // them in.
    LCharacter& character() {
        const ObjectHandle h = createObject(ObjectKind::Character, nullptr, "c");
        LCharacter& c = *asCharacter(lookupObject(h));
        c.team = c.currentTeam = 1;
        c.maxHp = 400, c.maxMp = 1000;
        c.hp = c.lowerHp = 400;
        c.stats[kStatVitality] = 13;
        c.typeId = 1;
        return c;
    }

    // The statuses' part of one think step, with the tick counted as the think step counts it.
    void statusStep(LCharacter& c) {
        updateCharacterStatuses(c);
        ++c.statusTick;
    }

    SoundLog log;
};

// The timers stand in the order in which the statuses are applied; the tint numbers do not follow
// it, as petrify is 5 and poison 3.
struct TintCase {
    std::int16_t burn, shock, petrify, darkness, poison;
    int tint;
    std::uint8_t flags;
};

// The last running status in the order burn, shock, petrify, darkness, poison shows.
TEST_F(Upkeep, StatusTintsFollowTheOrder) {
    const TintCase cases[] = {
        {5, 0, 0, 0, 0, 1, kStageFlagBurning},
        {5, 5, 0, 0, 0, 2, kStageFlagBurning | kStageFlagShocked},
        {0, 5, 5, 0, 0, 5, kStageFlagShocked | kStageFlagPetrified},
        {0, 0, 5, 5, 0, 4, kStageFlagPetrified | kStageFlagDark},
        {0, 0, 0, 5, 5, 3, kStageFlagDark | kStageFlagPoisoned},
        {0, 0, 0, 0, 0, 0, 0},
    };
    for (const TintCase& k : cases) {
        LCharacter& c = character();
        // The low byte holds the colour set and must survive, while the tint above it is replaced.
        // With burn and shock running, 0x0E07 becomes 0x0207, but the stage gets the flags of both
        // statuses.
        c.animFlags = 0x0E07;  // a stale tint over colour set 7
        stageWorld().flags = 0;
        c.burnTimer = k.burn, c.shockTimer = k.shock, c.petrifyTimer = k.petrify;
        c.darknessTimer = k.darkness, c.poisonTimer = k.poison;
        updateCharacterStatuses(c);
        EXPECT_EQ(c.animFlags, 0x0007 | k.tint << 8);
        EXPECT_EQ(stageWorld().flags, k.flags);
    }
}

TEST_F(Upkeep, StatusStartsPlaySoundsAndTheLastStepRestoresTheSide) {
    LCharacter& c = character();
    // The side differs from the character's own team 1, so its return can be seen when the poison
    // timer runs out. Both sounds belong to the first step; the second step must add none.
    c.shockTimer = 2, c.poisonTimer = 1, c.currentTeam = 15;
    statusStep(c);
    EXPECT_EQ(log.sounds, (std::vector<int>{50, 51}));
    EXPECT_EQ(c.currentTeam, 1);  // the poison's last step
    statusStep(c);
    EXPECT_EQ(c.shockTimer, 0);
    EXPECT_EQ(log.sounds.size(), 2u);
}

// A burning body attacks every step once its tick passed 10, and lets its attack catch each
// character again every 16 steps from tick 30; a body without attack boxes spreads nothing.
TEST_F(Upkeep, BurnSpreadsAndRearmsEvery16Steps) {
    for (const bool boxes : {true, false}) {
        resetHitPools();
        LCharacter& c = character();
        if (!boxes) c.boxKinds &= ~kBoxesAttack;
        c.burnTimer = 200;
        std::vector<int> rearmedAtTimer;
        int entries = 0;
        for (int s = 0; s < 100; ++s) {
            // Emptying the history before each step means that a nonzero entry afterwards was
            // written by that step.
            c.hitHistory = {};
            const int timer = c.burnTimer, before = stageWorld().hits.currentAttacks().count;
            statusStep(c);
            entries += stageWorld().hits.currentAttacks().count - before;
            if (c.hitHistory[0][0] != 0) rearmedAtTimer.push_back(timer);
        }
        if (!boxes) {
            EXPECT_EQ(entries, 0);
            continue;
        }
        // The tick runs from 0 to 99 and steps 0 to 10 add nothing, which leaves 89 attacks.
        EXPECT_EQ(entries, 100 - 11);
        // Rearming falls on timer multiples of 16. Tick 30 corresponds to timer 170, so 160 is the
        // first, and the loop ends at timer 101, before 96.
        EXPECT_EQ(rearmedAtTimer, (std::vector<int>{160, 144, 128, 112}));
        const AttackEntry& e = stageWorld().hits.currentAttacks().entries[0];
        EXPECT_EQ(e.statusKind, 2);
        EXPECT_EQ(e.attribute, 4);
        // With Vitality 13 the red power is 16 * 20 / 8 = 40 and the real power half of it, 20.
        EXPECT_EQ(e.redPower, (13 + 3) * 20 / 8);
        EXPECT_EQ(e.realPower, e.redPower / 2);
        EXPECT_EQ(e.attackId, 0xFFFF);
    }
}

struct DrainCase {
    bool poison;
    std::int16_t maxPoints;
    int lost;
};

// Darkness takes maxMp / 100 when its timer is a multiple of 60, poison maxHp / 100 of both hit
// point parts at multiples of 90; 99 / 100 drains nothing.
TEST_F(Upkeep, DarknessAndPoisonDrain) {
    // From 600 down, darkness meets ten multiples of 60 and takes 10 each time, 100 in all. Poison
    // meets six multiples of 90, from 540 to 90, and takes 4 each time, 24 in all.
    const DrainCase cases[] = {{false, 1000, 100}, {true, 400, 24}, {true, 99, 0}};
    for (const DrainCase& k : cases) {
        LCharacter& c = character();
        c.maxHp = c.hp = c.lowerHp = k.poison ? k.maxPoints : 400;
        c.maxMp = c.mp = k.poison ? 1000 : k.maxPoints;
        (k.poison ? c.poisonTimer : c.darknessTimer) = 600;
        // The loop outlasts the timer by 100 steps, so a drain that went on at timer 0 would show
        // in the totals.
        for (int s = 0; s < 700; ++s) statusStep(c);
        if (k.poison) {
            EXPECT_EQ(c.hp, k.maxPoints - k.lost);
            EXPECT_EQ(c.lowerHp, k.maxPoints - k.lost);
        } else {
            EXPECT_EQ(c.mp, k.maxPoints - k.lost);
        }
    }
}

// A drain takes no more than is left: the gauges stop at 0, and the skill mode then ends.
TEST_F(Upkeep, DrainsStopAtAnEmptyGauge) {
    LCharacter& dark = character();
    // The drain would be 1000 / 100 = 10, but 5 are left. The poison below would take 4 from
    // gauges holding 3 and 2.
    dark.mp = 5, dark.darknessTimer = 60;
    statusStep(dark);
    EXPECT_EQ(dark.mp, 0);
    LCharacter& poisoned = character();
    poisoned.hp = 3, poisoned.lowerHp = 2, poisoned.poisonTimer = 90;
    statusStep(poisoned);
    EXPECT_EQ(poisoned.lowerHp, 0);
    EXPECT_EQ(poisoned.hp, 0);
    LCharacter& skilled = character();
    // At timer 18 the drain period is (180 - 18) / 18 = 9, which divides 18, so this update
    // drains. The emptied gauge is noticed by the following update, which ends the mode.
    skilled.skillActive = kSkillPlain, skilled.skillTimer = 18, skilled.mp = 3;
    updateSkillMode(skilled);
    EXPECT_EQ(skilled.mp, 0);
    updateSkillMode(skilled);
    EXPECT_EQ(skilled.skillActive, kSkillOff);
}

struct SkillStartCase {
    std::uint8_t flags;
    std::int16_t mp;
    std::uint8_t active;
    std::int16_t mpAfter;
};

// A strong start costs 500 and needs the flag as well as the points; with 499 it falls back to the
// plain start for 100. With 99 nothing starts and nothing is paid.
TEST_F(Upkeep, SkillModeStartCosts) {
    const SkillStartCase cases[] = {
        {3 | kSkillStrongStart, 600, kSkillStrong, 100},
        {3 | kSkillStrongStart, 499, kSkillPlain, 399},
        {3, 600, kSkillPlain, 500},
        {3, 99, kSkillOff, 99},
    };
    for (const SkillStartCase& k : cases) {
        LCharacter& c = character();
        c.skillFlags = k.flags, c.mp = k.mp;
        c.pad.pressed = KEY_X;
        updateSkillMode(c);
        EXPECT_EQ(c.skillActive, k.active);
        EXPECT_EQ(c.mp, k.mpAfter);
    }
}

// KEY_X ends the mode only from 30 steps on; the drain quickens and stops under the stage lock.
TEST_F(Upkeep, SkillModeLockAndDrain) {
    TestStage stage;
    stageWorld().setView(&stage);
    LCharacter& c = character();
    c.mp = 1000;
    c.pad.pressed = KEY_X;
    updateSkillMode(c);
    ASSERT_EQ(c.skillActive, kSkillPlain);
    EXPECT_TRUE(c.boxKinds & kDealsDouble);
    EXPECT_TRUE(c.boxKinds & kTakesHalf);
    std::vector<int> drops;
    for (int s = 1; s < 30; ++s) {
        c.pad.pressed = s == 20 ? KEY_X : 0;
        const int mp = c.mp;
        updateSkillMode(c);
        // The update has already advanced the timer, so one is taken off to get the value that the
        // drain was decided on.
        if (c.mp != mp) drops.push_back(int(c.skillTimer) - 1);
    }
    EXPECT_EQ(c.skillActive, kSkillPlain);  // the press at 20 did nothing
    // (180 - t) / 18 is 9 from t 10 to 18, 8 from 19: drains at 18, 24.
    EXPECT_EQ(drops, (std::vector<int>{18, 24}));
    stage.lock = 1;
    const int mp = c.mp;
    // These steps also carry the timer past 30, so the next press can end the mode. The stage lock
    // stops the drain but does not stop the key.
    for (int s = 0; s < 20; ++s) updateSkillMode(c);
    EXPECT_EQ(c.mp, mp);
    c.pad.pressed = KEY_X;
    updateSkillMode(c);
    EXPECT_EQ(c.skillActive, kSkillOff);
    EXPECT_FALSE(c.boxKinds & kDealsDouble);
    EXPECT_EQ(log.sounds.front(), 8);
    EXPECT_EQ(log.sounds.back(), 9);
}

// Starting costs the whole 100, and the next update finds the gauge empty and ends the mode
// without a key press.
TEST_F(Upkeep, SkillModeEndsWithAnEmptyGauge) {
    LCharacter& c = character();
    c.mp = 100;
    c.pad.pressed = KEY_X;
    updateSkillMode(c);
    c.pad.pressed = 0;
    updateSkillMode(c);
    EXPECT_EQ(c.skillActive, kSkillOff);
}

TEST_F(Upkeep, RegenerationPeriods) {
    LCharacter& c = character();
    c.lowerHp = 100, c.mp = 0;
    c.actionNumber = 1;
    // The frame counter sets the phase of the recovery. Over frames 0 to 35 the lower part and the
    // magic points gain 3 each, one point per 12 frames on average.
    for (c.frameCounter = 0; c.frameCounter < 36; ++c.frameCounter) regenerateCharacter(c);
    EXPECT_EQ(c.lowerHp, 103);
    EXPECT_EQ(c.mp, 3);
    c.actionNumber = 4;
    c.stats.cls = 8;
    // Lowered below the maximum so that there is room to see the upper part recover too. In this
    // setup the three gauges gain 2 each over 36 frames.
    c.hp = 300;
    c.statusGuards = 0x06;
    for (c.frameCounter = 0; c.frameCounter < 36; ++c.frameCounter) regenerateCharacter(c);
    EXPECT_EQ(c.lowerHp, 105);
    EXPECT_EQ(c.hp, 302);
    EXPECT_EQ(c.mp, 5);
}

// A stage whose player slot `gone` has no connected member.
class RejoinStage : public TestStage {
public:
    bool rejoinSwitchOn() const override { return true; }
    bool isPlayerSlotDisconnected(int slot) const override { return slot == gone; }
    bool reviveStagePlayer(LCharacter&) override {
        ++asked;
        return agree;
    }
    // No slot is -1, so by default nobody counts as disconnected.
    int gone = -1;
    bool agree = false;
    int asked = 0;
};

// The wait holds while the slot has no connected member, glows for 1800 steps, then asks the
// stage every step until it agrees; each revival restores a smaller share.
TEST_F(Upkeep, RevivalWaitsForTheConnectedPlayer) {
    RejoinStage stage;
    stageWorld().setView(&stage);
    static int recovered = 0;
    characterServices().setRecoverAction = [](LCharacter&) { ++recovered; };
    LCharacter& c = character();
    c.playerSlot = 1;
    c.maxHp = 300;
    // The first three revivals give the whole maximum, a half and a third: 300, 150 and 100.
    for (const int want : {300, 150, 100}) {
        c.state = kCharaReviving;
        stage.gone = 1;
        for (int s = 0; s < 50; ++s) updateCharacterRevival(c);
        // While the player is missing the timer stays at 0 and the body is grey, so the full 1800
        // steps still lie ahead after the return.
        EXPECT_EQ(c.reviveTimer, 0);
        EXPECT_EQ(c.colour, (LColour{0.75f, 0.75f, 0.75f, 1}));
        stage.gone = -1;
        // One step short of the end, the glow is at 1799 / 1800 and the stage has not been asked
        // yet.
        for (int s = 0; s < 1799; ++s) updateCharacterRevival(c);
        EXPECT_EQ(c.blendMode, 2u);
        EXPECT_FLOAT_EQ(c.colour.g, 1799.0f / 1800);
        EXPECT_EQ(stage.asked, 0);
        stage.agree = false;
        updateCharacterRevival(c);
        updateCharacterRevival(c);
        // A refusal leaves the character reviving with its wait finished, so the question is
        // repeated on the very next step.
        EXPECT_EQ(stage.asked, 2);
        EXPECT_EQ(c.state, kCharaReviving);
        stage.agree = true;
        updateCharacterRevival(c);
        EXPECT_EQ(c.state, kCharaRunning);
        EXPECT_EQ(c.hp, want);
        EXPECT_EQ(c.lowerHp, want);
        EXPECT_EQ(c.colour, LColour{});
        stage.asked = 0;
    }
    EXPECT_EQ(recovered, 3);
    // The stage still agrees, so the step that completes the wait also revives. The fourth revival
    // gives 10 of 30, where a quarter would give 7.
    c.maxHp = 30;
    c.state = kCharaReviving;
    for (int s = 0; s < 1800; ++s) updateCharacterRevival(c);
    EXPECT_EQ(c.hp, 10);
}

// The 2000 steps exceed the normal wait of 1800, so a timer that ran despite the switch would have
// finished it.
TEST_F(Upkeep, RevivalWaitsOnlyWithTheRejoinSwitch) {
    TestStage stage;
    stageWorld().setView(&stage);
    LCharacter& c = character();
    c.state = kCharaReviving;
    for (int s = 0; s < 2000; ++s) updateCharacterRevival(c);
    EXPECT_EQ(c.reviveTimer, 0);
    EXPECT_EQ(c.state, kCharaReviving);
}

std::vector<std::pair<int, float>> gMarks;

// Starts from the silent hooks and replaces just the mark, so other effects leave no trace in
// gMarks.
LEffectHooks markLog() {
    LEffectHooks hooks = silentEffectHooks();
    hooks.modifierMark = [](const LCharacter&, int texture, float drift) {
        gMarks.push_back({texture, drift});
    };
    return hooks;
}

// A modifier shows its mark every 30 steps of its timer, then the stats return to the base and
// the maximum hit points follow them.
TEST_F(Upkeep, ModifierMarksThenReset) {
    gMarks.clear();
    ASSERT_TRUE(stageWorld().installEffectHooks(markLog()));
    LCharacter& c = character();
    c.baseStats = c.stats;
    // Raised above the base although the kind concerns Defence, which shows that the reset
    // restores the whole block and then recomputes the maximum hit points from Vitality 13.
    c.stats[kStatVitality] = 26;
    c.modifierKind = 4;  // Defence down
    c.modifierTimer = 60;
    // Marks fall at timer 60 and 30; the 61st step finds the timer at 0 and resets.
    for (int s = 0; s < 61; ++s) updateModifierDisplay(c);
    stageWorld().installEffectHooks(silentEffectHooks());
    const std::vector<std::pair<int, float>> want = {{8, -0.01f}, {8, -0.01f}};
    EXPECT_EQ(gMarks, want);
    EXPECT_EQ(c.modifierKind, 0);
    EXPECT_EQ(c.stats, c.baseStats);
    EXPECT_EQ(c.maxHp, maxFromStat(13));
}

// The alpha goes 0.5, 0.3, 0.1 and is then held at 0 instead of reaching -0.1. The rate is cleared
// there too, so the remaining steps change nothing.
TEST_F(Upkeep, FadeStopsAtItsEnds) {
    LCharacter& c = character();
    c.colour.a = 0.5f, c.fadeRate = -0.2f;
    for (int s = 0; s < 5; ++s) updateCharacterFade(c);
    EXPECT_EQ(c.colour.a, 0);
    EXPECT_EQ(c.fadeRate, 0);
}

}  // namespace
