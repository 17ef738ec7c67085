#include "game/shots/effect_spawners.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/objects/character.h"
#include "game/shots/effect_think.h"
#include "shots_test_support.h"

namespace {

class EffectSpawners : public EffectTest {};

constexpr LColour kWhite{1, 1, 1, 1};

// Every zoom spawner refuses a lifetime of 0 before making anything (the fading and animated
// ones would divide by it).
TEST_F(EffectSpawners, ZoomLifetimeZeroRefused) {
    const int before = liveObjects();
    ObjectHandle h = 7;
    spawnScalingZoomEffect(&h, 0, 0, 0, 0, {}, {}, {1, 1, 1}, {2, 2, 2}, 0, 2, 32, 0, kWhite);
    EXPECT_EQ(h, 0u);
    h = 7;
    spawnSpinningZoomEffect(&h, 4, 0, 0, 0, 0, {}, {}, {1, 1, 1}, {2, 2, 2}, {}, {}, 2, 32, 0,
                            kWhite);
    EXPECT_EQ(h, 0u);
    h = 7;
    spawnFadingZoomEffect(&h, 0, 0, 0, 0, {}, {}, {1, 1, 1}, {2, 2, 2}, {}, {}, 2, 32, 0, kWhite);
    EXPECT_EQ(h, 0u);
    h = 7;
    spawnAnimatedZoomEffect(&h, 0, 0, 0, 0, {}, {}, {1, 1, 1}, {2, 2, 2}, 0, 2, 4, 1, 0, kWhite);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(liveObjects(), before);
}

// A missing texture (an id past the table) kills the new effect; so does a null character.
TEST_F(EffectSpawners, RefusalsLeaveNothing) {
    ObjectHandle h = 7;
    spawnZoomEffect(&h, 4, 0, 0, 0, 0, {}, {}, 1, 1, 0, 2, 252, 10, kWhite);
    EXPECT_EQ(h, 0u);
    steps(1);
    EXPECT_TRUE(effects().empty());
    for (auto spawner :
         {spawnLockOnEffect, spawnScriptLockOnEffect, spawnSkillEffect, spawnKunaiEffect}) {
        h = 7;
        spawner(&h, nullptr);
        EXPECT_EQ(h, 0u);
    }
    EXPECT_EQ(liveObjects(), 0);
}

// From 224 live objects on, effects are refused and their handle is 0.
TEST_F(EffectSpawners, ObjectLimitRefuses) {
    ObjectHandle h = 0;
    for (int i = 0; i < kShotEffectLimit; ++i) {
        spawnZoomEffect(&h, 4, 0, 0, 0, 0, {}, {}, 1, 1, 0, 2, kTexFlare, 10, kWhite);
        ASSERT_NE(h, 0u) << i;
    }
    spawnZoomEffect(&h, 4, 0, 0, 0, 0, {}, {}, 1, 1, 0, 2, kTexFlare, 10, kWhite);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(liveObjects(), kShotEffectLimit);
}

// The sprite is the texture's size at 0.005 units per pixel (markers 0.02).
TEST_F(EffectSpawners, SpriteSizeFromTexture) {
    ObjectHandle h = 0;
    spawnZoomEffect(&h, 4, 0, 0, 0, 0, {}, {}, 1, 1, 0, 2, kTexFlare, 10, kWhite);
    ASSERT_EQ(presentation.nodes.size(), 1u);
    EXPECT_EQ(textureId(presentation.nodes[0]->texture), kTexFlare);
    EXPECT_FLOAT_EQ(presentation.nodes[0]->width, 0.16f);
    EXPECT_FLOAT_EQ(presentation.nodes[0]->height, 0.08f);
    LCharacter* c = asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, "c")));
    spawnLockOnEffect(&h, c);
    EXPECT_FLOAT_EQ(presentation.nodes.back()->width, 0.64f);
}

TEST_F(EffectSpawners, SpinningReachesEndScale) {
    ObjectHandle h = 0;
    spawnSpinningZoomEffect(&h, 4, 0, 0, 0, 0, {}, {}, {1, 1, 1}, {2, 2, 2}, {}, {}, 2,
                            kTexShockRing, 10, kWhite);
    steps(10);
    ASSERT_NE(effect(h), nullptr);
    EXPECT_NEAR(effect(h)->scale.x, 2, 1e-5f);
    steps(1);
    EXPECT_EQ(effect(h), nullptr);
}

TEST_F(EffectSpawners, FadingReachesZeroAlpha) {
    ObjectHandle h = 0;
    spawnFadingZoomEffect(&h, 0, 0, 0, 0, {}, {}, {1, 1, 1}, {1, 1, 1}, {}, {}, 2, kTexFlare, 20,
                          kWhite);
    steps(20);
    ASSERT_NE(effect(h), nullptr);
    EXPECT_NEAR(effect(h)->colour.a, 0, 1e-5f);
}

// The guard mark doubles from damage 50 on, else shows at 1.5; the guard sound plays.
TEST_F(EffectSpawners, GuardMarkSizeByDamage) {
    ObjectHandle h = 0;
    spawnHitEffect(&h, 0, 0, 0, 0, 49);
    EXPECT_EQ(effect(h)->scale.x, 1.5f);
    spawnHitEffect(&h, 0, 0, 0, 1, 50);
    EXPECT_EQ(effect(h)->scale.x, 2);
    EXPECT_TRUE(effect(h)->animFlags & kAnimMirrorX);
    EXPECT_EQ(presentation.played, (std::vector<int>{37, 37}));
}

// Strength 3 plays nothing and draws black, fully transparent sprites; 0-2 play 31-33.
TEST_F(EffectSpawners, BlowStrengthThreeSilent) {
    spawnBlowHitEffect(0, 0, 0, 1, 3);
    EXPECT_TRUE(presentation.played.empty());
    ASSERT_EQ(effects().size(), 4u);
    for (LEffect* e : effects()) EXPECT_EQ(e->colour, (LColour{0, 0, 0, 0}));
    spawnBlowHitEffect(0, 0, 0, 1, 2);
    spawnSlashHitEffect(0, 0, 0, 1, 0);
    EXPECT_EQ(presentation.played, (std::vector<int>{33, 34}));
}

// The counter shows the label and the digits, capped at 999.
TEST_F(EffectSpawners, HitCounterDigits) {
    struct Case {
        std::uint16_t count;
        std::vector<std::uint32_t> textures;
    };
    const Case cases[] = {{1234, {199, 209, 209, 209}}, {7, {199, 207}}, {40, {199, 200, 204}}};
    for (const Case& c : cases) {
        presentation.nodes.clear();
        spawnHitCountEffect(c.count, 0, 0, 0, 0);
        std::vector<std::uint32_t> shown;
        for (const auto& node : presentation.nodes) shown.push_back(textureId(node->texture));
        EXPECT_EQ(shown, c.textures) << c.count;
    }
}

// The sword impact is a ring and nine sparks; the metal impact five sparks.
TEST_F(EffectSpawners, ImpactParts) {
    spawnSwordImpactEffect(0, 0, 0, 1);
    EXPECT_EQ(effects().size(), 10u);
    spawnMetalImpactEffect(0, 0, 0, 1);
    EXPECT_EQ(effects().size(), 15u);
    EXPECT_EQ(presentation.played, (std::vector<int>{38, 94}));
}

// Each effect's node draws in the blend and draw modes the spawner names, handed over by the move:
// arguments where the spawner takes them, else its own.
TEST_F(EffectSpawners, NodesDrawInTheSpawnersModes) {
    struct Case {
        const char* spawner;
        std::function<void(ObjectHandle*)> spawn;
        std::uint32_t blendMode, drawMode;
    };
    LCharacter* c = asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, "c")));
    const Case cases[] = {
        {"zoom, mode 0",
         [](ObjectHandle* h) {
             spawnZoomEffect(h, 0, 0, 0, 0, 0, {}, {}, 1, 1, 0, 8, kTexFlare, 10, kWhite);
         },
         8, 0},
        {"zoom, mode 4",
         [](ObjectHandle* h) {
             spawnZoomEffect(h, 4, 0, 0, 0, 0, {}, {}, 1, 1, 0, 2, kTexFlare, 10, kWhite);
         },
         2, 4},
        {"spinning",
         [](ObjectHandle* h) {
             spawnSpinningZoomEffect(h, 1, 0, 0, 0, 0, {}, {}, {1, 1, 1}, {2, 2, 2}, {}, {}, 5,
                                     kTexShockRing, 10, kWhite);
         },
         5, 1},
        {"scaling",
         [](ObjectHandle* h) {
             spawnScalingZoomEffect(h, 0, 0, 0, 0, {}, {}, {1, 1, 1}, {2, 2, 2}, 0, 6,
                                    kTexShockRing, 10, kWhite);
         },
         6, 4},
        {"fading",
         [](ObjectHandle* h) {
             spawnFadingZoomEffect(h, 0, 0, 0, 0, {}, {}, {1, 1, 1}, {1, 1, 1}, {}, {}, 7,
                                   kTexFlare, 10, kWhite);
         },
         7, 4},
        {"scale",
         [](ObjectHandle* h) { spawnScaleEffect(h, 0, 0, 0, 0, {}, {}, 1, 1, 0, 4, 1, kWhite); }, 2,
         4},
        {"guard mark", [](ObjectHandle* h) { spawnHitEffect(h, 0, 0, 0, 0, 10); }, 2, 4},
        {"rock debris", [](ObjectHandle* h) { spawnRockDebrisEffect(h, 0, 0, 0, 0, 1); }, 1, 4},
        {"lock-on", [c](ObjectHandle* h) { spawnLockOnEffect(h, c); }, 2, 4},
    };
    for (const Case& k : cases) {
        const std::size_t node = presentation.nodes.size();
        ObjectHandle h = 0;
        k.spawn(&h);
        ASSERT_NE(effect(h), nullptr) << k.spawner;
        steps(1);
        ASSERT_EQ(presentation.nodes.size(), node + 1) << k.spawner;
        EXPECT_EQ(presentation.nodes[node]->blendMode, k.blendMode) << k.spawner;
        EXPECT_EQ(presentation.nodes[node]->drawMode, k.drawMode) << k.spawner;
        killObject(effect(h));
    }
}

// The smoke ring builds its own mesh of four quads.
TEST_F(EffectSpawners, SmokeRingQuads) {
    spawnSmokeRingEffect(0, 0, 0, 1);
    ASSERT_EQ(presentation.nodes.size(), 1u);
    EXPECT_EQ(presentation.nodes[0]->quads, 4);
    EXPECT_EQ(textureId(presentation.nodes[0]->texture), kTexWhiteSmoke);
}

// The installed hooks reach the spawners: a hit burst of strength 1 is three flashes and a ring.
TEST_F(EffectSpawners, HooksInstalled) {
    stageWorld().effects().hitBurst(0, 1, {0, 1, 0}, 1);
    EXPECT_EQ(effects().size(), 4u);
    LEffectHooks partial = silentEffectHooks();
    partial.alertMark = nullptr;
    EXPECT_FALSE(stageWorld().installEffectHooks(partial));
    stageWorld().effects().alertMark(
        *asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, "c"))));
    EXPECT_EQ(effects().size(), 5u);  // the installed table stayed
}

// Petrification's fragments are rock debris held on the body: they follow the character while it
// stays petrified (action 59) and fall once it is not.
TEST_F(EffectSpawners, PetrifiedBodyHoldsItsRockDebrisThenDropsThem) {
    LCharacter& c = *asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, "c")));
    c.position = {2, 1, 0};
    c.actionNumber = 59;
    stageWorld().effects().rockDebris(c);
    const std::vector<LEffect*> made = effects(updateRockDebrisEffect);
    ASSERT_EQ(made.size(), 1u);
    const ObjectHandle debris = made[0]->handle;
    steps(2);
    const LVec3 held = made[0]->position;
    c.position.x += 1;
    steps(1);
    ASSERT_TRUE(effect(debris));
    EXPECT_FLOAT_EQ(effect(debris)->position.x, held.x + 1);  // held on the body
    c.actionNumber = 1;
    steps(5);
    ASSERT_TRUE(effect(debris));
    EXPECT_LT(effect(debris)->position.y, held.y);  // falling
}

}  // namespace
