// The stone tower and the heal aura: what they put into the attack, kind-2 and push pools in each
// phase, how long each phase lasts, and what happens when the owner is gone.
#include <gtest/gtest.h>

#include "game/objects/stat_block.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/standing_shots.h"
#include "shot_test_support.h"

namespace {

// What one step added to the pools.
struct Added {
    int attacks = 0, guards = 0, pushes = 0;
};

class StandingShots : public ShotTest {
protected:
    static Added step() {
        HitPools& pools = stageWorld().hits;
        pools.currentAttacks().count = pools.guard.count = pools.push.count = 0;
        steps(1);
        return {pools.currentAttacks().count, pools.guard.count, pools.push.count};
    }
    // Steps until the shot is gone (at most limit), adding up what each step added.
    static Added runOut(ObjectHandle h, int limit, int& taken) {
        Added sum;
        taken = 0;
        while (shot(h) && taken < limit) {
            const Added a = step();
            sum.attacks += a.attacks;
            sum.guards += a.guards;
            sum.pushes += a.pushes;
            ++taken;
        }
        return sum;
    }
};

// A tower stands under its target on team 6 whatever its owner; it rises from buried, hurting
// and blocking each step, stands 240 steps blocking, sinks, and pushes with fixed boxes to the
// end.
TEST_F(StandingShots, StoneTowerRisesStandsAndSinks) {
    LCharacter& me = character(1, 5);
    LCharacter& foe = character(2, 0, 0, {3, 0, 2});
    ObjectHandle h = 0;
    spawnStoneTowerShot(&h, 40, 0, me.handle, foe.handle, 0, 0, 2);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(played(66), 1);
    LShot& s = *shot(h);
    EXPECT_EQ(s.currentTeam, 6) << "a character's tower is still team 6";
    EXPECT_EQ(s.damage, 40) << "40 x (Mind 5 + 3) / 8";
    EXPECT_EQ(s.position, (LVec3{3, -0.6f, 2}));
    int rising = 0;
    while (s.phase == 0 && rising < 100) {
        const Added a = step();
        EXPECT_EQ(a.attacks, 1);
        EXPECT_EQ(a.guards, 1);
        EXPECT_EQ(a.pushes, 1);
        ++rising;
    }
    EXPECT_GT(rising, 5);
    EXPECT_FLOAT_EQ(s.position.y, 0.6f);
    const AttackEntry e = stageWorld().hits.guard.entries[0];
    EXPECT_EQ(e.half, (LVec3{0.3f, 0.6f, 0.3f}));
    EXPECT_EQ(e.reactionKind, 1);
    EXPECT_EQ(e.attribute, 3);
    EXPECT_EQ(e.force, 5.0f);
    EXPECT_EQ(e.duration, 50);
    EXPECT_EQ(stageWorld().hits.push.entries[0].pushFlags, kPushFixed);
    int standing = 0;
    while (s.phase == 1 && standing < 300) {
        const Added a = step();
        if (s.phase == 1) {
            EXPECT_EQ(a.attacks, 0);
            EXPECT_EQ(a.guards, 1);
            EXPECT_EQ(a.pushes, 1);
        }
        ++standing;
    }
    EXPECT_EQ(standing, 240);
    int sinking = 0;
    const Added sunk = runOut(h, 200, sinking);
    EXPECT_EQ(shot(h), nullptr);
    EXPECT_EQ(sunk.attacks, 0);
    EXPECT_EQ(sunk.guards, 0);
    EXPECT_EQ(sunk.pushes, sinking - 1) << "pushing until the step it ends";
}

// An aura grows for 10 steps around its owner, then, counting its active steps from 1, hurts on
// every 8th with a fresh hit history, blocks and pushes every step and sounds every 20th; after
// its duration it shrinks for 10 steps.
TEST_F(StandingShots, HealAuraPulsesAroundItsOwner) {
    LCharacter& me = character(3, 13, 0, {1, 0, -2});
    ObjectHandle h = 0;
    spawnHealAuraShot(&h, 16, 0, me.handle, 0, 1, 0.5f, 4, 40);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(played(72), 1);
    LShot& s = *shot(h);
    EXPECT_EQ(s.currentTeam, 3);
    EXPECT_EQ(s.damage, 32) << "16 x (Mind 13 + 3) / 8";
    EXPECT_EQ(s.scale.x, 0);
    for (int i = 0; i < 11; ++i) {
        const Added a = step();
        EXPECT_EQ(a.attacks + a.guards + a.pushes, 0) << "growing, step " << i;
    }
    EXPECT_EQ(s.scale.x, 4);
    EXPECT_EQ(s.phase, 1);
    me.position = {2, 0, -2};
    std::vector<int> hurtAt;
    for (int f = 1; f <= 40; ++f) {
        const Added a = step();
        if (a.attacks) hurtAt.push_back(f);
        EXPECT_EQ(a.guards, 1) << f;
        EXPECT_EQ(a.pushes, 1) << f;
    }
    EXPECT_EQ(hurtAt, (std::vector<int>{8, 16, 24, 32, 40}));
    EXPECT_EQ(played(73), 2);
    EXPECT_EQ(s.position, (LVec3{2, 1, -1.5f})) << "rides on its owner at the offset";
    const AttackEntry e = stageWorld().hits.guard.entries[0];
    EXPECT_EQ(e.dir, (LVec3{1, 0.5f, 0}));
    EXPECT_EQ(e.duration, 30);
    EXPECT_EQ(s.phase, 2);
    int shrinking = 0;
    const Added shrunk = runOut(h, 50, shrinking);
    EXPECT_EQ(shrunk.attacks + shrunk.guards + shrunk.pushes, 0);
    EXPECT_EQ(shrinking, 11) << "ten shrinking steps, then the step that removes it";
}

// Duration 0: one active step with its kind-2 entry and push box but no attack, then shrinking.
TEST_F(StandingShots, HealAuraOfNoDurationHasOneActiveStep) {
    ObjectHandle h = 0;
    spawnHealAuraShot(&h, 16, 0, 0, 0, 1, 0, 4, 0);
    EXPECT_EQ(shot(h)->currentTeam, 6);
    EXPECT_EQ(shot(h)->damage, 16);
    for (int i = 0; i < 11; ++i) step();
    const Added a = step();
    EXPECT_EQ(a.attacks, 0);
    EXPECT_EQ(a.guards, 1);
    EXPECT_EQ(a.pushes, 1);
    EXPECT_EQ(shot(h)->phase, 2);
    EXPECT_EQ(played(73), 0);
}

// Through hit resolution: a kunai flying into a standing tower meets its kind-2 entry and ends;
// a character pressed against it is shoved aside while the tower stands fast.
TEST_F(StandingShots, TowerBlocksShotsAndShovesCharacters) {
    ObjectHandle tower = 0;
    spawnStoneTowerShot(&tower, 40, 0, 0, 0, 0, 0, 2);
    while (shot(tower)->phase == 0) step();
    ObjectHandle kunai = 0;
    spawnKunaiShot(&kunai, 10, -1.5f, 0, 0, 0.6f, 0, 1, 0, 0, 0.3f, 20, 1);
    LCharacter& pushed = character(1, 0, 0, {0.4f, 0, 0});
    const float towerX = shot(tower)->position.x;
    int n = 0;
    while (shot(kunai) && n < 30) {
        steps(1);
        PushEntry body;
        body.owner = pushed.handle;
        body.centre = {pushed.position.x, 0.6f, 0};
        body.half = {0.3f, 0.6f, 0.3f};
        stageWorld().hits.push.add(body);
        resolveHits();
        ++n;
    }
    EXPECT_LT(n, 30) << "the kunai ended at the tower";
    EXPECT_LT(shot(kunai) ? shot(kunai)->position.x : -1.0f, towerX);
    EXPECT_GT(pushed.position.x, 0.4f) << "shoved away from the tower";
    EXPECT_EQ(shot(tower)->position.x, towerX) << "the tower stands fast";
}

// Fault exposed: a standing shot that reads its owner after it is gone. The aura ends at its
// next update; the tower, which never reads its owner again, stands its time out.
TEST_F(StandingShots, OwnerGone) {
    struct Case {
        bool aura;
        int limit;
    };
    for (const Case c : {Case{true, 3}, Case{false, 400}}) {
        LCharacter& me = character(1, 5);
        ObjectHandle h = 0;
        if (c.aura)
            spawnHealAuraShot(&h, 16, 0, me.handle, me.handle, 1, 0, 4, 100);
        else
            spawnStoneTowerShot(&h, 40, 0, me.handle, me.handle, 0, 0, 2);
        steps(5);
        killObject(&me);
        int taken = 0;
        runOut(h, 500, taken);
        EXPECT_EQ(shot(h), nullptr);
        EXPECT_LE(taken, c.limit) << (c.aura ? "aura" : "tower");
        EXPECT_GT(taken, c.aura ? 0 : 200);
    }
}

}  // namespace
