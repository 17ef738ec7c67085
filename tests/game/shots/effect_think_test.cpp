#include "game/shots/effect_think.h"

#include <gtest/gtest.h>

#include "game/objects/character.h"
#include "game/shots/effect_spawners.h"
#include "shots_test_support.h"

namespace {

class EffectThink : public EffectTest {
protected:
    // A free sprite moving 1 unit in x per update, so x counts the updates.
    ObjectHandle counter(std::uint16_t lifetime) {
        ObjectHandle h = 0;
        spawnZoomEffect(&h, 4, 0, 0, 0, 0, {1, 0, 0}, {}, 1, 1, 0, 2, kTexFlare, lifetime,
                        {1, 1, 1, 1});
        return h;
    }
    // Steps until the effect is gone (at most limit); the x it reached.
    float runOut(ObjectHandle h, int limit, int& stepsTaken) {
        float x = 0;
        for (stepsTaken = 0; stepsTaken < limit && effect(h); ++stepsTaken) {
            x = effect(h)->position.x;
            updateAllObjects();
        }
        return x;
    }
    LCharacter* character(std::uint8_t controller, LVec3 at = {}) {
        LCharacter* c =
            asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, nullptr)));
        c->controller = controller;
        c->position = at;
        return c;
    }
};

// Lifetime L runs the update L times and the effect is gone at the next think; 0 on a sprite
// (which has no animation, so it counts as finished) runs it twice; 0x8001-0xFFFE end after one.
TEST_F(EffectThink, LifetimeCounts) {
    struct Case {
        std::uint16_t lifetime;
        int updates;
    };
    for (const Case c : {Case{1, 1}, Case{5, 5}, Case{0, 2}, Case{0x8001, 1}, Case{0xFFFE, 1}}) {
        const ObjectHandle h = counter(c.lifetime);
        int stepsTaken = 0;
        const float x = runOut(h, 100, stepsTaken);
        EXPECT_EQ(x, float(c.updates)) << c.lifetime;
        EXPECT_EQ(stepsTaken, c.updates + 1) << c.lifetime;
    }
}

TEST_F(EffectThink, ForeverNeverEnds) {
    const ObjectHandle h = counter(kEffectForever);
    steps(500);
    ASSERT_NE(effect(h), nullptr);
    EXPECT_EQ(effect(h)->position.x, 500);
}

// A sound starts with the effect and is stopped when it ends.
TEST_F(EffectThink, SoundPlaysThenStops) {
    const ObjectHandle h = counter(2);
    effect(h)->soundId = 99;
    steps(1);
    EXPECT_EQ(presentation.played, std::vector<int>{99});
    steps(2);
    EXPECT_EQ(effect(h), nullptr);
    EXPECT_EQ(presentation.stopped, std::vector<int>{99});
}

// A follower ends at the first step after its owner is gone (the handle goes stale).
TEST_F(EffectThink, FollowerEndsWithStaleOwner) {
    LCharacter* owner = character(4, {5, 1, 0});
    ObjectHandle h = 0;
    spawnZoomEffect(&h, 4, 0, 2, owner->handle, 0, {}, {}, 1, 1, 0, 2, kTexFlare, kEffectForever,
                    {1, 1, 1, 1});
    steps(1);
    ASSERT_NE(effect(h), nullptr);
    EXPECT_EQ(effect(h)->position.x, 5);
    EXPECT_EQ(effect(h)->position.y, 3);
    killObject(owner);
    steps(2);
    EXPECT_EQ(effect(h), nullptr);
}

// Owner 0: the follow variant stays put but still scales, turns and fades.
TEST_F(EffectThink, OwnerZeroStillScalesAndSpins) {
    LEffect* e = effect(createObject(ObjectKind::Effect, effectThink, "x"));
    e->update = updateEffectFollowOwnerSpinning;
    e->lifetime = kEffectForever;
    e->position = {1, 2, 3};
    e->velocity = {1, 1, 1};
    e->setValueFloat(0, 0.5f);
    e->setValueFloat(5, 0.25f);
    e->setValueFloat(6, 0.125f);
    steps(4);
    EXPECT_EQ(e->position.x, 1);
    EXPECT_EQ(e->scale.x, 3);
    EXPECT_EQ(e->rotation.z, 1);
    EXPECT_EQ(e->colour.a, 0.5f);
}

// The lock-on marker shrinks from 3 and settles at size 1 in the world; this machine draws it at
// half size over another human's character, full size over the local player's and a computer's.
// Which player is this machine's own never reaches the world.
TEST_F(EffectThink, LockOnSettlesBySize) {
    LCharacter* local = character(0);
    stage.local = local->handle;
    struct Case {
        LCharacter* c;
        float want;
    };
    for (const Case k : {Case{local, 1}, Case{character(1), 0.5f}, Case{character(4), 1}}) {
        ObjectHandle h = 0;
        spawnLockOnEffect(&h, k.c);
        ASSERT_NE(h, 0u);
        steps(1);
        EXPECT_EQ(effect(h)->scale.x, 3);
        steps(30);
        EXPECT_EQ(effect(h)->valueShort(0), 2);
        EXPECT_EQ(effect(h)->scale.x, 1);
        EXPECT_EQ(effect(h)->shownScaleFactor, k.want);
        EXPECT_EQ(effect(h)->drawOffsetY, 0);
    }
}

TEST_F(EffectThink, LockOnTintByController) {
    struct Case {
        std::uint8_t controller;
        LColour tint;
    };
    for (const Case k : {Case{2, {0, 1, 0, 1}}, Case{5, {1, 0.25f, 1, 1}}}) {
        ObjectHandle h = 0;
        spawnLockOnEffect(&h, character(k.controller));
        steps(60);
        EXPECT_EQ(effect(h)->colour, k.tint) << int(k.controller);
    }
}

// The orb ends at once when its owner is hit, else after its count-down.
TEST_F(EffectThink, OrbEndsWhenOwnerHit) {
    LCharacter* owner = character(4);
    spawnGenkidamaEffect(0, 1, 0, owner->handle, 4, 30, {1, 1, 1, 1});
    steps(3);
    ASSERT_EQ(effects(updateGenkidamaEffect).size(), 1u);
    owner->actionNumber = 45;
    steps(2);
    EXPECT_TRUE(effects(updateGenkidamaEffect).empty());
}

TEST_F(EffectThink, OrbEndsAfterCountDown) {
    spawnGenkidamaEffect(0, 1, 0, 0, 4, 30, {1, 1, 1, 1});
    steps(31);
    ASSERT_EQ(effects(updateGenkidamaEffect).size(), 1u);
    EXPECT_EQ(effects(updateGenkidamaEffect)[0]->scale.x, 4);
    steps(2);
    EXPECT_TRUE(effects(updateGenkidamaEffect).empty());
}

// Frames 30 and final size 4: the orb grows by 0.1 per step.
TEST_F(EffectThink, OrbGrowth) {
    spawnGenkidamaEffect(0, 0, 0, 0, 4, 30, {1, 1, 1, 1});
    ASSERT_EQ(effects(updateGenkidamaEffect).size(), 1u);
    LEffect* orb = effects(updateGenkidamaEffect)[0];
    steps(10);
    EXPECT_NEAR(orb->scale.x, 2.0f, 1e-5f);
}

// Phase 0 records home and never ends; phase 1 steps right until 0.3 past home, then ends.
TEST_F(EffectThink, KunaiPhases) {
    LCharacter* boss = character(4, {1, 0, 0});
    ObjectHandle h = 0;
    spawnKunaiEffect(&h, boss);
    ASSERT_NE(h, 0u);
    steps(200);
    ASSERT_NE(effect(h), nullptr);
    EXPECT_EQ(effect(h)->valueFloat(1), 1.5f);
    effect(h)->setValueShort(0, 1);
    int n = 0;
    while (effect(h) && n < 50) {
        updateAllObjects();
        ++n;
    }
    // About ten steps of 0.03 reach +0.3 (single-precision sums may need one more); the next
    // update sees phase 10 and ends it, the think after that removes it.
    EXPECT_GE(n, 12);
    EXPECT_LE(n, 13);
}

}  // namespace
