// The explosion, homing and rising kunai kinds, each by what its spawner fills, what its update
// adds and how it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/shots/shot_spawners.h"
#include "shot_test_support.h"

namespace {

class ShotKinds : public ShotTest {};

// Fault exposed: kinds that swap their looks, sounds, sizes or attack values.
TEST_F(ShotKinds, ExplosionsFillTheirKind) {
    struct Case {
        bool blue;
        std::uint16_t animation;
        LColour colour;
        float scale;
        std::uint32_t word;
        std::uint16_t reactionFrames;
        std::vector<int> sounds;
        int smoke;
    };
    const Case cases[] = {
        {false, 2, {1, 0.25f, 0.25f, 1}, 2.4f, 0x80302, 50, {46}, 1},
        {true, 4, {0.25f, 0.75f, 1, 1}, 1.8f, 0x1080304, 30, {55}, 0},
    };
    for (const Case& c : cases) {
        presentation.played.clear();
        ObjectHandle h = 0;
        if (c.blue)
            spawnBlueExplosionShot(&h, 40, 1, 0, 0, 2, 3, 1, 0, 0, 0.5f, 7, 1.2f);
        else
            spawnExplosionShot(&h, 40, 1, 0, 0, 2, 3, 1, 0, 0, 0.5f, 7, 1.2f, true);
        LShot& s = *shot(h);
        EXPECT_EQ(s.animId, c.animation);
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_FLOAT_EQ(s.scale.x, c.scale);
        EXPECT_FLOAT_EQ(s.scale.y, c.scale);
        EXPECT_EQ(s.hitRadius, 1.2f);
        EXPECT_EQ(s.position, (LVec3{1, 2, 3.2f}));
        EXPECT_EQ(s.speed, 0.1f);
        EXPECT_EQ(s.range, 7);
        EXPECT_EQ(s.currentTeam, 6);
        EXPECT_EQ(s.damage, 40);
        EXPECT_EQ(s.boxKinds & kTakesHitStop, 0);
        EXPECT_EQ(presentation.played, c.sounds);
        EXPECT_EQ(liveNamed("ExplosionEffect"), c.smoke);
        clearAttacks();
        steps(1);
        ASSERT_EQ(attacks().size(), 1u);
        const AttackEntry e = attacks()[0];
        expectWord(e, c.word);
        EXPECT_EQ(e.duration, c.reactionFrames);
        EXPECT_EQ(e.force, 3.0f);
        EXPECT_EQ(e.dir, (LVec3{0, 1, 0}));
        EXPECT_EQ(e.redPower, 40);
        EXPECT_EQ(e.realPower, 40);
        EXPECT_EQ(e.half, (LVec3{1.2f, 1.2f, 1.2f}));
        EXPECT_EQ(e.chipFlag, 1);
        EXPECT_EQ(liveNamed("ScaleEffect"), 1);  // the first spark
        steps(3);
        EXPECT_LE(liveNamed("ScaleEffect"), 1);
        killObject(shot(h));
        killAllEffects();
        purgeDeadObjects();
    }
    // The red one sounds only when asked, and smokes even when refused.
    presentation.played.clear();
    spawnExplosionShot(nullptr, 40, 1, 0, 0, 2, 3, 0, 0, 0, 1.0f / 600, 0.1f, 1, false);
    EXPECT_TRUE(presentation.played.empty());
}

TEST_F(ShotKinds, BlueExplosionLivesSixtyCountedFrames) {
    ObjectHandle h = 0;
    spawnBlueExplosionShot(&h, 40, 0, 0, 0, 1, 0, 0, 0, 0, 1.0f / 600, 0.1f, 1);
    steps(30);
    shot(h)->hitStop = 5;  // four frames that do not count, then the fifth that does
    EXPECT_EQ(stepsUntilGone(h, 100), 4 + 30 + 2);
}

// A standing red explosion lives until its animation has finished, however far it drifts.
TEST_F(ShotKinds, RedExplosionLivesAsLongAsItsAnimation) {
    walls.right = 0.5f;
    ObjectHandle h = 0;
    spawnExplosionShot(&h, 40, 0, 0, 0, 1, 0, 1, 0, 0, 0.5f, 0.1f, 1, false);
    int finishedAt = 0, n = 0;
    while (shot(h) && n < 200) {
        if (!finishedAt && shot(h)->frameInfo.animFinished) finishedAt = n;
        steps(1);
        ++n;
    }
    ASSERT_GT(finishedAt, 0);
    EXPECT_EQ(n, finishedAt + 2);
}

// The power flare's damage fades by 5 a step to no less than 5 from 50 x (Mind + 3) / 8.
TEST_F(ShotKinds, PowerFlareDamageFades) {
    struct Case {
        std::int16_t mind;
        int after;
        std::int16_t damage;
    };
    for (const Case c : {Case{5, 0, 50}, Case{5, 1, 45}, Case{5, 9, 5}, Case{5, 30, 5},
                         Case{21, 2, 140}, Case{0, 3, 5}}) {
        LCharacter& me = character(1, c.mind);
        ObjectHandle h = 0;
        spawnPowerFlareShot(&h, 0, me.handle, 0, 1, 0, 0, 0, 1, 0.001f, 100, 1);
        steps(c.after);
        EXPECT_EQ(shot(h)->damage, c.damage) << c.mind << " " << c.after;
        EXPECT_EQ(shot(h)->currentTeam, 1);
        killObject(shot(h));
        killObject(&me);
        purgeDeadObjects();
    }
}

TEST_F(ShotKinds, PowerFlareBurstsAtTheFieldAndVanishesOutOfRange) {
    walls.right = 1;
    ObjectHandle h = 0;
    spawnPowerFlareShot(&h, 0.5f, 0, 0, 1, 0, 1, 0, 0, 2.5f, 100, 1);
    EXPECT_EQ(shot(h)->damage, 50);
    EXPECT_EQ(shot(h)->currentTeam, 6);
    EXPECT_EQ(textureId(presentation.nodes[0]->texture), kTexFlare);
    presentation.played.clear();
    clearAttacks();
    steps(1);  // meets the wall: one more attack, the burst, and the end requested
    EXPECT_EQ(attacks().size(), 1u);
    EXPECT_EQ(presentation.played, std::vector<int>{47});
    EXPECT_EQ(shot(h)->state, kShotEndRequested);
    EXPECT_EQ(stepsUntilGone(h, 10), 2);

    walls.right = 1000;
    spawnPowerFlareShot(&h, 0, 0, 0, 1, 0, 1, 0, 0, 2.5f, 1, 1);
    presentation.played.clear();
    EXPECT_EQ(stepsUntilGone(h, 10), 3);  // 0.5, then 0.525 more: out of range in step 2
    EXPECT_TRUE(presentation.played.empty());
}

TEST_F(ShotKinds, PowerFlareEntry) {
    ObjectHandle h = 0;
    spawnPowerFlareShot(&h, 0, 0, 0, 1, 0, 1, 0, 0, 0.1f, 100, 2);
    clearAttacks();
    steps(1);
    ASSERT_EQ(attacks().size(), 1u);
    const AttackEntry e = attacks()[0];
    expectWord(e, 0x5100300);
    EXPECT_EQ(e.dir, (LVec3{-1, 0.5f, 0}));
    EXPECT_EQ(e.force, 6.0f);
    EXPECT_EQ(e.duration, 30);
    EXPECT_FLOAT_EQ(e.half.x, 0.6f);
    EXPECT_EQ(e.redPower, 45);
    EXPECT_EQ(e.attackId, 0xFFFF);
}

// A kunai with a gone target flies straight along its launch heading.
TEST_F(ShotKinds, KunaiWithAGoneTargetFliesStraight) {
    LCharacter& target = character(2, 0, 0, {0, 5, 5});
    const ObjectHandle gone = target.handle;
    killObject(&target);
    ObjectHandle h = 0;
    presentation.played.clear();
    spawnKunaiShot(&h, 10, 0, 0, gone, 1, 0, 3, 0, 0, 3, 10, 1);
    EXPECT_EQ(presentation.played, std::vector<int>{98});
    steps(3);
    EXPECT_EQ(shot(h)->position.y, 1);
    EXPECT_EQ(shot(h)->position.z, 0);
    EXPECT_GT(shot(h)->position.x, 0);
    clearAttacks();
    steps(1);
    expectWord(attacks()[0], 0x4080000);
    EXPECT_EQ(attacks()[0].chipFlag, 1);
}

// The ink blob darkens as it flies and its alpha never passes 1; it vanishes at the end of its
// range without a burst and bursts where the field stops it.
TEST_F(ShotKinds, InkBlobDarkensWithinRangeAndBurstsOnlyWhenStopped) {
    ObjectHandle h = 0;
    spawnIkaSumiShot(&h, 10, 0, 0, 0, 50, 0, 1, 0, 0, 0.05f, 20, 1);
    EXPECT_EQ(textureId(presentation.nodes[0]->texture), 17u);
    EXPECT_LE(std::fabs(shot(h)->sideSpeed), 0.005f);
    float lastAlpha = 0;
    for (int i = 0; i < 80; ++i) {
        steps(1);
        ASSERT_NE(shot(h), nullptr) << i;
        EXPECT_GE(shot(h)->colour.a, lastAlpha);
        EXPECT_LE(shot(h)->colour.a, 1.0f);
        lastAlpha = shot(h)->colour.a;
    }
    EXPECT_EQ(lastAlpha, 1.0f);
    clearAttacks();
    steps(1);
    expectWord(attacks()[0], 0x4080306);
    EXPECT_EQ(attacks()[0].chipFlag, 0);
    EXPECT_FLOAT_EQ(attacks()[0].half.x, 0.1f);
    killObject(shot(h));

    spawnIkaSumiShot(&h, 10, 0, 0, 0, 5, 0, 1, 0, 0, 0.05f, 0.01f, 1);
    EXPECT_EQ(stepsUntilGone(h, 10), 2);
    EXPECT_EQ(liveNamed("ExplosionEffect"), 0);
    spawnIkaSumiShot(&h, 10, 0, 0, 0, 0.005f, 0, 0, -1, 0, 0.05f, 20, 1);
    EXPECT_EQ(stepsUntilGone(h, 10), 2);
    EXPECT_EQ(liveNamed("ExplosionEffect"), 1);
}

// The rising kunai circles its owner 1.5 out and 2 up, turning 5 degrees a step in its sense,
// while the owner throws; it ends (with that step's attack) once the owner stops, and at once
// when the owner is gone.
TEST_F(ShotKinds, RisingKunaiCirclesWhileItsOwnerThrows) {
    for (const bool clockwise : {true, false}) {
        LCharacter& boss = character(2, 0, 13, {3, 1, 0});
        boss.actionNumber = 132;
        ObjectHandle h = 0;
        spawnShouryuKunaiShot(&h, 10, 3, 1, boss.handle, -0.5f, 90, 2, clockwise);
        EXPECT_EQ(shot(h)->damage, 20);
        EXPECT_EQ(shot(h)->currentTeam, 2);
        for (int i = 0; i < 3; ++i) {
            clearAttacks();
            steps(1);
            const float a = (90 + (clockwise ? -5.0f : 5.0f) * float(i)) * kPi / 180;
            EXPECT_NEAR(shot(h)->position.x, 3 + std::cos(a) * 1.5f, 1e-5f);
            EXPECT_NEAR(shot(h)->position.y, 3 + std::sin(a) * 1.5f, 1e-5f);
            EXPECT_EQ(shot(h)->position.z, -0.5f);
            ASSERT_EQ(attacks().size(), 1u);
        }
        expectWord(attacks()[0], 0x1080100);
        boss.actionNumber = 1;
        clearAttacks();
        steps(1);
        EXPECT_EQ(shot(h)->state, kShotFinished);
        EXPECT_EQ(attacks().size(), 1u);
        steps(1);
        EXPECT_EQ(shot(h), nullptr);
        killObject(&boss);
    }
    LCharacter& boss = character(2, 0, 13, {3, 1, 0});
    boss.actionNumber = 221;
    ObjectHandle h = 0;
    spawnShouryuKunaiShot(&h, 10, 3, 1, boss.handle, 0, 0, 2, 0);
    killObject(&boss);
    clearAttacks();
    steps(1);
    EXPECT_EQ(shot(h)->state, kShotFinished);
    EXPECT_TRUE(attacks().empty());
}

}  // namespace
