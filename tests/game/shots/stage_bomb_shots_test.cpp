// The stage props' bombs: their team, damage and tint, the fuse, batting by knock-back, what
// their explosion leaves by attribute, and clearing every shot at once.
#include <gtest/gtest.h>

#include <cstring>

#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/shot_cleanup.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/stage_bomb_shots.h"
#include "shot_test_support.h"

namespace {

class StageBombShots : public ShotTest {
protected:
    // A small bomb lying still on the floor at x (no toss).
    static ObjectHandle lyingBomb(std::uint16_t attribute, float x = 0) {
        ObjectHandle h = 0;
        spawnMiniBomb2Shot(&h, attribute, x, 0, 0, 0.2f, 0, 0, 0, 0, 1.5f);
        shot(h)->velocity = {};
        return h;
    }
    // An attack of another team's character that meets the bomb's body box, resolved at once.
    static void bat(LCharacter& attacker, const LShot& bomb, LVec3 dir, float force) {
        attacker.rearmHitHistory();
        AttackEntry& e = stageWorld().hits.attackStaging;
        e = {};
        e.owner = attacker.handle;
        e.centre = bomb.position;
        e.half = {0.5f, 0.5f, 0.5f};
        e.dir = dir;
        e.force = force;
        addAttackBox();
        resolveHits();
    }
};

// Fault exposed: bombs that take the wrong side or damage; the large one is on team 6 even when
// a player's prop releases it.
TEST_F(StageBombShots, TeamDamageAndTint) {
    struct Case {
        bool big, owned;
        std::uint16_t attribute;
        std::uint16_t team;
        std::int16_t damage;
        LColour tint;
    };
    const LColour grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    const Case cases[] = {
        {false, true, 2, 2, 20, grey},  // (Mind 5 x 5 + 15) / 2
        {false, false, 4, 4, 20, {240 / 255.0f, 230 / 255.0f, 140 / 255.0f, 1}},
        {true, true, 7, 6, 100, {218 / 255.0f, 112 / 255.0f, 214 / 255.0f, 1}},
        {true, false, 2, 6, 100, grey},
    };
    LCharacter& prop = character(2, 5);
    for (const Case& c : cases) {
        ObjectHandle h = 0;
        const ObjectHandle owner = c.owned ? prop.handle : 0;
        (c.big ? spawnBigBomb2Shot : spawnMiniBomb2Shot)(&h, c.attribute, 0.1f, owner, 0, 0.5f, 0,
                                                         0.1f, 0, 0, 1.5f);
        const LShot& s = *shot(h);
        EXPECT_EQ(s.currentTeam, c.team);
        EXPECT_EQ(s.damage, c.damage);
        EXPECT_EQ(s.colour, c.tint);
        EXPECT_EQ(s.animId, c.big ? 16 : 15);
        EXPECT_FLOAT_EQ(s.hitRadius, 0.45f);
        EXPECT_GT(s.velocity.x, 0) << "tossed a little toward its side";
    }
}

// A bomb that is never hit lies on the floor, adds a body and a push box every step but no
// attack, and explodes on the first step at which it has lived more than 120 steps.
TEST_F(StageBombShots, ExplodesAfterItsFuse) {
    const ObjectHandle h = lyingBomb(2);
    steps(1);
    EXPECT_TRUE(attacks().empty());
    EXPECT_EQ(stageWorld().hits.body.count, 1);
    EXPECT_EQ(stageWorld().hits.push.count, 1);
    EXPECT_EQ(stageWorld().hits.push.entries[0].pushFlags, 0);
    EXPECT_EQ(shot(h)->position.y, 0.2f);
    stageWorld().hits.body.count = stageWorld().hits.push.count = 0;
    steps(120);
    EXPECT_TRUE(named("EXplosionShot").empty());
    EXPECT_EQ(shot(h)->state, kShotRunning);
    steps(1);
    ASSERT_EQ(named("EXplosionShot").size(), 1u);
    EXPECT_EQ(shot(h)->state, kShotFinished);
}

// What each attribute leaves: green splashes and one poison attack of the bomb's damage (7),
// a blue explosion of the bomb's damage (4), a red one of 50 raised to 1.5 x the bomb's height
// (others).
TEST_F(StageBombShots, ExplosionByAttribute) {
    struct Case {
        std::uint16_t attribute;
        int blasts;
        std::uint16_t blastAnimation;
        std::int16_t blastDamage;
        int attackEntries;
    };
    for (const Case c : {Case{7, 0, 0, 0, 1}, Case{4, 1, 4, 20, 0}, Case{2, 1, 2, 50, 0}}) {
        const ObjectHandle h = lyingBomb(c.attribute, 1);
        steps(1);
        clearAttacks();
        ASSERT_TRUE(effects().empty());
        endShot(*shot(h));
        const std::vector<LShot*> blasts = named("EXplosionShot");
        ASSERT_EQ(int(blasts.size()), c.blasts) << c.attribute;
        EXPECT_EQ(int(attacks().size()), c.attackEntries);
        if (c.attribute == 7) {
            const AttackEntry e = attacks()[0];
            expectWord(e, 0x4030307);
            EXPECT_EQ(e.redPower, 20);
            const float r = 1.5f * 0.3f;
            EXPECT_EQ(e.half, (LVec3{r, r, r}));
            EXPECT_FALSE(effects().empty()) << "green splashes";
        } else {
            EXPECT_EQ(blasts[0]->animId, c.blastAnimation);
            EXPECT_EQ(blasts[0]->damage, c.blastDamage);
            if (c.attribute == 2) EXPECT_FLOAT_EQ(blasts[0]->position.y, 0.3f);
        }
        EXPECT_EQ(shot(h)->state, kShotFinished);
        killAllShots();
        killAllEffects();
        purgeDeadObjects();
        clearAttacks();
    }
}

// Knocked by an attack, a bomb takes the hit's strength x its knock-back / 10 as its speed and
// flies; a knock-back with no height moves it by both rules at once, twice as fast along x; a
// second hit with the same knock-back leaves its speed.
TEST_F(StageBombShots, BattedByKnockBack) {
    LCharacter& hitter = character(1);
    const ObjectHandle h = lyingBomb(2);
    steps(1);
    bat(hitter, *shot(h), {1, 0, 0}, 2);
    EXPECT_EQ(shot(h)->records[0].pushDir, (LVec3{1, 0, 0}));
    steps(1);  // takes the speed of 0.2
    EXPECT_FLOAT_EQ(shot(h)->velocity.x, 0.2f);
    float x = shot(h)->position.x;
    steps(1);
    EXPECT_FLOAT_EQ(shot(h)->position.x - x, 2 * 0.2f / 1.05f) << "rolling and knocked";
    EXPECT_EQ(shot(h)->position.y, 0.2f) << "it stays on the floor";

    const ObjectHandle k = lyingBomb(2);
    steps(1);
    bat(hitter, *shot(k), {-1, 0.5f, 0}, 3);
    steps(1);
    EXPECT_FLOAT_EQ(shot(k)->velocity.x, -0.3f);
    x = shot(k)->position.x;
    const float y = shot(k)->position.y;
    steps(1);
    EXPECT_FLOAT_EQ(shot(k)->position.x - x, -0.3f) << "batted, the plain arc stops";
    EXPECT_GT(shot(k)->position.y, y) << "knocked upward";
    shot(k)->velocity.x = -0.05f;
    bat(hitter, *shot(k), {-1, 0.5f, 0}, 3);
    steps(1);
    EXPECT_FLOAT_EQ(shot(k)->velocity.x, -0.05f) << "the same knock-back sets no new speed";
}

// A bomb that leaves the field explodes at once.
TEST_F(StageBombShots, ExplodesAtTheField) {
    walls.right = 0.5f;
    const ObjectHandle h = lyingBomb(2, 0.4f);
    shot(h)->velocity.x = 0.2f;
    steps(1);
    EXPECT_EQ(shot(h)->state, kShotFinished);
    EXPECT_EQ(named("EXplosionShot").size(), 1u);
}

// Fault exposed: a bomb reading its owner after the prop is gone; it explodes all the same,
// its blast on the default team.
TEST_F(StageBombShots, OwnerGone) {
    for (bool big : {false, true}) {
        LCharacter& prop = character(2, 5);
        ObjectHandle h = 0;
        (big ? spawnBigBomb2Shot : spawnMiniBomb2Shot)(&h, 2, 0.1f, prop.handle, prop.handle, 0.5f,
                                                       0, 0.1f, 0, 0, 1.5f);
        steps(2);
        killObject(&prop);
        steps(125);
        EXPECT_EQ(shot(h), nullptr);
        const std::vector<LShot*> blasts = named("EXplosionShot");
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->currentTeam, 6);
        EXPECT_EQ(blasts[0]->damage, 50);
        killAllShots();
        purgeDeadObjects();
    }
}

// killAllShots with no shot does nothing; with shots and effects alive it kills every shot,
// leaves the effects and runs no end callback.
TEST_F(StageBombShots, KillAllShotsLeavesNoShot) {
    spawnZoomEffect(nullptr, 0, 0, 1, 0, 0, {}, {}, 1, 1, 0, 1, kTexShockRing, 100, {1, 1, 1, 1});
    const std::size_t effectCount = effects().size();
    ASSERT_GT(effectCount, 0u);
    killAllShots();
    EXPECT_EQ(effects().size(), effectCount);
    lyingBomb(2);
    lyingBomb(7, 1);
    spawnBlueExplosionShot(nullptr, 10, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1);
    steps(1);
    EXPECT_EQ(liveShots(), 3);
    clearAttacks();
    const std::size_t before = effects().size();
    killAllShots();
    EXPECT_EQ(liveShots(), 0);
    EXPECT_TRUE(attacks().empty()) << "no poison burst";
    EXPECT_EQ(effects().size(), before) << "effects stay";
    steps(1);
    EXPECT_EQ(liveShots(), 0);
    EXPECT_TRUE(named("EXplosionShot").empty()) << "no end callback ran";
}

}  // namespace
