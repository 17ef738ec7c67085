// The guide beam, the flame wall it hands over to and the flame bursts the wall lays: the sweep,
// the hand-over, the bursts' pace and spacing, their phases and how often they hurt, and what
// each does when its owner is gone.
#include "game/shots/guide_beam_shots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/objects/object_update.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "plain_fight_support.h"
#include "shot_test_support.h"

namespace {

// The test host's sprites are 32 x 16: the laser is 0.08 long at scale 1, the flame picture
// 0.32 high.
constexpr float kLaserLength = 16 * 0.005f, kFlameHeight = 16 * 0.02f;

class GuideBeam : public ShotTest {
protected:
    // Runs n steps; the steps (from 1) in which new bursts appeared, and every burst's x.
    struct Laid {
        std::vector<int> at;
        std::vector<float> xs;
    };
    static Laid layBursts(int n) {
        Laid laid;
        std::size_t seen = 0;
        for (int i = 1; i <= n; ++i) {
            steps(1);
            const std::vector<LShot*> bursts = named("FlameShot");
            if (bursts.size() > seen) laid.at.push_back(i);
            seen = bursts.size();
        }
        for (LShot* b : named("FlameShot")) laid.xs.push_back(b->position.x);
        std::sort(laid.xs.begin(), laid.xs.end());
        return laid;
    }
};

// The beam stretches from beside its owner to the ground under its far end, sweeps by its step,
// never attacks, and on the step its extent reaches the final one starts a flame wall over the
// swept ground with its damage and size, then ends.
TEST_F(GuideBeam, SweepsToTheGroundAndStartsAFlameWall) {
    LCharacter& me = character(2, 5, 0, {1, 0, 0.5f});
    const std::size_t firstNode = presentation.nodes.size();
    ObjectHandle h = 0;
    spawnGuideBeamShot(&h, 8, 2, me.handle, 0, 1.3f, 9, 2.5f, 9, 0.5f, 1);
    LShot& s = *shot(h);
    EXPECT_FLOAT_EQ(s.position.x, 3.25f);
    EXPECT_FLOAT_EQ(s.position.y, 0.65f);
    EXPECT_EQ(s.position.z, 0.5f);
    EXPECT_EQ(s.scale.x, 2);
    EXPECT_FLOAT_EQ(s.hitRadius, 0.08f);
    EXPECT_EQ(s.currentTeam, 2);
    EXPECT_EQ(s.damage, 0);
    EXPECT_EQ(textureId(presentation.nodes[firstNode]->texture), 25u);
    const std::vector<LEffect*> glow = effects();
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0]->lifetime, 15);  // 13 whole steps of sweep, and 2
    EXPECT_FLOAT_EQ(glow[0]->position.x, 3);
    EXPECT_FLOAT_EQ(glow[0]->position.y, 1.3f);
    for (int k = 0; k < 13; ++k) {
        ASSERT_TRUE(named("FlameWall").empty()) << k;
        clearAttacks();
        steps(1);
        const float extent = 2.5f + 0.5f * float(k);
        EXPECT_FLOAT_EQ(s.position.x, 3 + extent / 2) << k;
        EXPECT_FLOAT_EQ(s.position.y, 0.65f) << k;
        EXPECT_NEAR(s.rotation.z, std::atan2(-1.3f, extent) + kPi / 2, 1e-5f) << k;
        EXPECT_NEAR(s.scale.y, std::hypot(extent, 1.3f) / kLaserLength, 1e-3f) << k;
        EXPECT_TRUE(attacks().empty()) << k;
    }
    EXPECT_EQ(s.state, kShotFinished);
    const std::vector<LShot*> walls = named("FlameWall");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_FLOAT_EQ(walls[0]->position.x, 1 + 2 + 2.5f);
    EXPECT_EQ(walls[0]->position.y, 0);
    EXPECT_EQ(walls[0]->position.z, 0.5f);
    EXPECT_EQ(walls[0]->owner, me.handle);
    EXPECT_EQ(walls[0]->damage, 8);
    EXPECT_EQ(stepsUntilGone(h, 5), 1);
}

// Steps below 0.005 in size sweep at 0.005 with their sign; a final extent nearer than the start
// ends the sweep on its first step, and its glow, computed below one step, lives one.
TEST_F(GuideBeam, StepAndGlowLifetimeHaveFloors) {
    for (const float step : {0.001f, -0.001f, 0.0f}) {
        LCharacter& me = character(2, 0, 0, {0, 0, 0});
        ObjectHandle h = 0;
        spawnGuideBeamShot(&h, 8, 0, me.handle, 0, 1, 0, 0, 9, step, 1);
        const float expected = step < 0 ? -0.005f : 0.005f;
        EXPECT_FLOAT_EQ(shot(h)->position.x, expected / 2) << step;
        steps(2);
        EXPECT_FLOAT_EQ(shot(h)->position.x, expected / 2) << step;  // extent 0.005 over 2
        dropAll();
    }
    LCharacter& caster = character(2, 0, 0, {0, 0, 0});
    ObjectHandle h = 0;
    spawnGuideBeamShot(&h, 8, 0, caster.handle, 0, 1, 0, 9, 2.5f, 0.5f, 1);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0]->lifetime, 1);
    steps(1);
    EXPECT_EQ(shot(h)->state, kShotFinished);
    ASSERT_EQ(named("FlameWall").size(), 1u);
}

// After its delay a wall lays a burst on its fourth step and then every third, 0.5 apart along
// its length's sign, until the next one would pass the length or leave the field.
TEST_F(GuideBeam, FlameWallLaysBurstsEveryThirdStepHalfAUnitApart) {
    struct Case {
        float length, right;
        std::vector<int> at;
        std::vector<float> xs;
    };
    const float open = std::numeric_limits<float>::max();
    const Case cases[] = {
        {1.5f, open, {35, 38, 41, 44}, {1, 1.5f, 2, 2.5f}},
        {0, open, {35}, {1}},
        {-1, open, {35, 38, 41}, {0, 0.5f, 1}},
        {5, 1.8f, {35, 38}, {1, 1.5f}},
    };
    for (const Case& c : cases) {
        walls.right = c.right;
        LCharacter& me = character(3, 13, 0, {0, 0, 0});
        spawnFlameWallShot(30, 1, 0, -2, me.handle, c.length, 1, 8);
        const Laid laid = layBursts(c.at.back() + 1);
        EXPECT_EQ(laid.at, c.at) << c.length;
        EXPECT_EQ(laid.xs, c.xs) << c.length;
        EXPECT_TRUE(named("FlameWall").empty()) << c.length;
        for (LShot* b : named("FlameShot")) {
            EXPECT_EQ(b->position.z, -2);
            EXPECT_EQ(b->damage, 16);  // 8 x (13 + 3) / 8
            EXPECT_EQ(b->currentTeam, 3);
        }
        dropAll();
    }
}

// A burst of size S (1.5: exact in binary) widens for 4 steps, rises for 10, holds for 31, shrinks
// for 8 and ends on the step after; it stands on the ground and its box follows its size.
TEST_F(GuideBeam, FlameBurstGoesThroughItsPhases) {
    ObjectHandle h = 0;
    spawnFlameShot(&h, 10, 4, 0, 0, 7, 1, 0, 1.5f);
    LShot& s = *shot(h);
    EXPECT_EQ(presentation.played, std::vector<int>{47});
    EXPECT_FLOAT_EQ(s.position.y, 7 + kFlameHeight * 0.25f);
    EXPECT_EQ(s.scale.x, 0.75f);
    EXPECT_EQ(s.animId, 12);
    EXPECT_EQ(s.drawMode, 2u);
    EXPECT_EQ(s.blendMode, 1u);
    EXPECT_EQ(s.boxKinds & kTakesHitStop, 0);
    EXPECT_EQ(s.currentTeam, 9);
    EXPECT_EQ(s.damage, 10);
    std::vector<int> phaseSteps(5, 0);
    int n = 0;
    while (shot(h) && s.state != kShotFinished && n < 100) {
        clearAttacks();
        steps(1);
        ++n;
        ++phaseSteps[std::min<int>(s.phase, 4)];
        ASSERT_EQ(attacks().size(), 1u) << n;
        const AttackEntry e = attacks()[0];
        EXPECT_EQ(e.statusKind, 2);
        EXPECT_EQ(e.attribute, 3);
        EXPECT_EQ(e.reactionKind, 0);
        EXPECT_EQ(e.force, 0.75f);
        EXPECT_EQ(e.duration, 20);
        EXPECT_NEAR(s.position.y, kFlameHeight * s.scale.y * 0.5f - s.scale.y * 0.1f, 1e-5f);
        if (n == 1) {
            EXPECT_FLOAT_EQ(e.half.x, 0.45f);
            EXPECT_FLOAT_EQ(e.half.y, 0.45f);
        }
    }
    // Counted after each step: the step that leaves a phase counts to the next one.
    EXPECT_EQ(phaseSteps, (std::vector<int>{3, 10, 31, 8, 2}));
    EXPECT_EQ(n, 4 + 10 + 31 + 8 + 1);
    steps(1);
    EXPECT_EQ(shot(h), nullptr);

    presentation.played.clear();
    LCharacter& anchor = character(2, 0, 0, {5, 0, -3});
    spawnFlameShot(&h, 10, 4, 0, anchor.handle, 0, 1, 0, 2);
    EXPECT_EQ(presentation.played, std::vector<int>{46});
    EXPECT_EQ(shot(h)->position.x, 5);
    EXPECT_EQ(shot(h)->position.z, -3);
}

// The burst's hit history is rearmed when frames alive is a multiple of 20.
TEST_F(GuideBeam, FlameBurstRearmsItsHitsEveryTwentySteps) {
    ObjectHandle h = 0;
    spawnFlameShot(&h, 10, 0, 0, 0, 0, 0, 0, 2);
    std::vector<int> rearmedAt;
    while (shot(h) && shot(h)->state != kShotFinished) {
        LShot& s = *shot(h);
        const int alive = s.framesAlive;
        s.hitHistoryClear(0, 7);
        steps(1);
        if (s.hitHistoryTest(0, 7)) rearmedAt.push_back(alive);
    }
    EXPECT_EQ(rearmedAt, (std::vector<int>{0, 20, 40}));
}

// With no slot for the wall the beam ends all the same and nothing follows; a refused burst
// still sounds, and the wall goes on to the next half unit.
TEST_F(GuideBeam, ObjectLimitRefusesTheWallAndBursts) {
    auto fill = [] {
        while (liveObjects() < kShotEffectLimit)
            spawnZoomEffect(nullptr, 4, 0, 0, 0, 0, {}, {}, 1, 1, 0, 2, kTexFlare, kEffectForever,
                            {1, 1, 1, 1});
    };
    LCharacter& me = character(2, 0, 0, {0, 0, 0});
    ObjectHandle h = 0;
    spawnGuideBeamShot(&h, 8, 0, me.handle, 0, 1, 0, 0, 0.5f, 0.5f, 1);
    fill();
    steps(1);
    EXPECT_EQ(shot(h)->state, kShotFinished);
    EXPECT_TRUE(named("FlameWall").empty());
    EXPECT_EQ(stepsUntilGone(h, 3), 1);
    dropAll();

    LCharacter& caster = character(2, 0, 0, {0, 0, 0});
    spawnFlameWallShot(0, 0, 0, 0, caster.handle, 0.5f, 1, 8);
    fill();
    presentation.played.clear();
    steps(5);  // the first burst is refused
    EXPECT_EQ(presentation.played, std::vector<int>{47});
    EXPECT_TRUE(named("FlameShot").empty());
    const std::vector<LEffect*> all = effects();
    killObject(all.back());
    purgeDeadObjects();
    steps(3);  // the second, half a unit on, is made
    const std::vector<LShot*> bursts = named("FlameShot");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->position.x, 0.5f);
}

// Values that are not numbers still end: a step sweeps at the least step, a length lays one
// burst, and a burst of such a size ends.
TEST_F(GuideBeam, ValuesNotANumberStillEnd) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LCharacter& me = character(2, 0, 0, {0, 0, 0});
    ObjectHandle h = 0;
    spawnGuideBeamShot(&h, 8, 0, me.handle, 0, 1, 0, 0, 0.01f, nan, 1);
    EXPECT_EQ(stepsUntilGone(h, 100), 3);
    dropAll();
    spawnFlameWallShot(0, 0, 0, 0, 0, nan, 1, 8);
    EXPECT_EQ(layBursts(10).xs, std::vector<float>{0});
    EXPECT_TRUE(named("FlameWall").empty());
    dropAll();
    spawnFlameShot(&h, 8, 0, 0, 0, 0, 0, 0, nan);
    EXPECT_LT(stepsUntilGone(h, 200), 200);
}

// Owner-gone cases: a beam whose owner dies ends on its next step without a wall; a wall whose
// owner dies still lays its bursts, on team 9 with the damage as given; a burst whose owner dies
// lives out its phases. Nothing is left behind.
TEST_F(GuideBeam, OwnerGoneCases) {
    enum Kind { kBeam, kWall, kBurst };
    struct Case {
        Kind kind;
        int stepsBefore;
        int bursts;
    };
    const Case cases[] = {{kBeam, 0, 0}, {kBeam, 5, 0},  {kBeam, 11, 0},
                          {kWall, 0, 3}, {kWall, 34, 3}, {kBurst, 10, 1}};
    for (const Case& c : cases) {
        LCharacter& me = character(4, 21, 0, {0, 0, 0});
        ObjectHandle h = 0;
        if (c.kind == kBeam) spawnGuideBeamShot(&h, 8, 1, me.handle, 0, 1, 0, 1, 4, 0.25f, 1);
        if (c.kind == kWall) spawnFlameWallShot(30, 0, 0, 0, me.handle, 1, 1, 8);
        if (c.kind == kBurst) spawnFlameShot(&h, 8, 0, me.handle, 0, 0, 0, 0, 1);
        steps(c.stepsBefore);
        killObject(&me);
        purgeDeadObjects();
        std::size_t seen = named("FlameShot").size();
        int laid = int(seen), n = 0;
        while (liveShots() > 0 && n < 300) {
            steps(1);
            ++n;
            const std::vector<LShot*> bursts = named("FlameShot");
            if (bursts.size() > seen) laid += int(bursts.size() - seen);
            seen = bursts.size();
            for (LShot* b : bursts) {
                EXPECT_EQ(b->currentTeam, c.kind == kBurst ? 4 : 9);
                EXPECT_EQ(b->damage, c.kind == kBurst ? 24 : 8);
            }
        }
        EXPECT_LT(n, 300) << c.kind << " " << c.stepsBefore;
        EXPECT_EQ(laid, c.bursts) << c.kind << " " << c.stepsBefore;
        if (c.kind == kBeam) EXPECT_TRUE(named("FlameWall").empty());
        dropAll();
    }
}

// A character standing in a flame burst through the common hit process is hurt, and never twice
// within 20 steps by that burst.
TEST(FlameFight, BurstHurtsAtMostOncePerTwentySteps) {
    FightHarness h{kPlainRows};
    LCharacter& caster = h.spawn(70, kControllerNone, 1, -3, 1, false);
    LCharacter& victim = h.spawn(70, kControllerNone, 2, 3, 1, true);
    caster.stats[kStatMind] = 5;
    victim.setAllHp(500);
    ObjectHandle burst = 0;
    spawnFlameShot(&burst, 40, 0, caster.handle, victim.handle, 0, 0, 0, 2);
    std::vector<int> hitSteps;  // the steps in which the victim lost hit points
    for (int i = 1; i <= 60; ++i) {
        const std::int16_t hp = victim.hp;
        h.step();
        if (victim.hp < hp) hitSteps.push_back(i);
    }
    ASSERT_GE(hitSteps.size(), 2u);
    for (std::size_t i = 1; i < hitSteps.size(); ++i)
        EXPECT_GE(hitSteps[i] - hitSteps[i - 1], 20) << i;
}

}  // namespace
