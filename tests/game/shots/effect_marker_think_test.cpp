// The updates of the rock fragments, the script's lock-on marker and the skill holder, stepped
// on a world of their own over characters placed by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_think.h"
#include "shots_test_support.h"

namespace effect_marker_think_test {

constexpr std::uint16_t kLifted = 59;  // the petrified character's action the fragments hold to
constexpr LColour kOrange{1, 0.5f, 0.1f, 1};

class MarkerThink : public EffectTest {
protected:
    LCharacter* character(LVec3 at, std::uint16_t action = 0) {
        LCharacter* c =
            asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, nullptr)));
        c->controller = 4;
        c->typeId = 1;
        c->position = at;
        c->actionNumber = action;
        return c;
    }
    // The handles of the live effects.
    static std::set<ObjectHandle> liveEffects() {
        std::set<ObjectHandle> live;
        for (const LEffect* e : effects()) live.insert(e->handle);
        return live;
    }
};

// While the owner is lifted the fragment keeps to its offset, which its velocity moves; once the
// owner leaves the action it falls from there, faster each step, lands on the ground (which
// stops it) and ends at the 61st step of the fall.
TEST_F(MarkerThink, RockDebrisHoldsThenFallsToTheGroundAndEnds) {
    LCharacter* owner = character({2, 0, 0}, kLifted);
    ObjectHandle h = 0;
    spawnRockDebrisEffect(&h, 0.5f, 0.1f, owner->handle, 0.2f, 1);
    ASSERT_NE(effect(h), nullptr);
    effect(h)->velocity = {0.01f, 0, 0};
    steps(10);
    ASSERT_NE(effect(h), nullptr);
    EXPECT_NEAR(effect(h)->position.x, 2.6f, 1e-5f);
    EXPECT_NEAR(effect(h)->position.y, 0.1f, 1e-6f);
    owner->position = {5, 0, 1};
    steps(1);
    EXPECT_NEAR(effect(h)->position.x, 5.61f, 1e-5f) << "follows the held owner";
    EXPECT_NEAR(effect(h)->position.z, 1.2f, 1e-6f);

    owner->actionNumber = 0;
    steps(1);
    EXPECT_EQ(effect(h)->valueInt(0), 1);
    EXPECT_EQ(effect(h)->velocity, LVec3{});
    const float pull = effect(h)->acceleration.y;
    EXPECT_GE(pull, -0.003f);
    EXPECT_LE(pull, -0.0001f);
    owner->position = {9, 3, 0};  // no longer held: the owner's moves do not carry it
    std::vector<float> heights;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        ASSERT_NE(effect(h), nullptr) << "step " << i + 1 << " of the fall";
        EXPECT_NEAR(effect(h)->position.x, 5.62f, 1e-5f);
        heights.push_back(effect(h)->position.y);
    }
    EXPECT_LT(heights[1], heights[0]);
    EXPECT_LT(heights[2] - heights[1], heights[1] - heights[0]) << "falls faster each step";
    // At least 0.18 in 60 steps at the weakest pull: it has reached the ground and stays there.
    EXPECT_EQ(heights[59], heights[58]);
    EXPECT_LE(heights[59], 0.0f);
    EXPECT_GT(heights[59], -0.2f);
    steps(2);
    EXPECT_EQ(effect(h), nullptr);
}

// A fragment whose owner is gone ends; one without an owner never moves and never ends.
TEST_F(MarkerThink, RockDebrisWithoutItsOwner) {
    struct Case {
        const char* name;
        bool owned;
        bool ends;
    };
    for (const Case k : {Case{"owner gone", true, true}, Case{"no owner", false, false}}) {
        LCharacter* owner = character({1, 1, 0}, kLifted);
        ObjectHandle h = 0;
        spawnRockDebrisEffect(&h, 0.5f, 0.5f, k.owned ? owner->handle : 0, 0, 1);
        ASSERT_NE(effect(h), nullptr) << k.name;
        effect(h)->velocity = {0, 0.1f, 0};
        killObject(owner);
        steps(100);
        EXPECT_EQ(effect(h) == nullptr, k.ends) << k.name;
        if (!k.ends) EXPECT_EQ(effect(h)->position, (LVec3{0.5f, 0.5f, 0})) << k.name;
    }
}

// The script's marker settles as the lock-on marker does, always in orange and at full size,
// keeps to the owner's x and z at the height of its rise offset, turns 2.8125 degrees a step and
// ends when the owner is gone.
TEST_F(MarkerThink, ScriptLockOnFollowsOnTheGroundLineInOrange) {
    LCharacter* owner = character({3, 2, 1});
    ObjectHandle h = 0;
    spawnScriptLockOnEffect(&h, owner);
    ASSERT_NE(effect(h), nullptr);
    steps(1);
    EXPECT_EQ(effect(h)->scale.x, 3);
    EXPECT_EQ(effect(h)->colour, (LColour{1, 0.5f, 0.1f, 0}));
    steps(1);
    EXPECT_NEAR(effect(h)->scale.x, 2.9f, 1e-5f);
    EXPECT_NEAR(effect(h)->position.y, 0.475f, 1e-5f) << "the rise offset, not the owner's y";
    EXPECT_EQ(effect(h)->position.x, 3);
    steps(58);
    EXPECT_EQ(effect(h)->valueShort(0), 2);
    EXPECT_EQ(effect(h)->scale, (LVec3{1, 1, 1}));
    EXPECT_EQ(effect(h)->colour, kOrange);
    EXPECT_EQ(effect(h)->position, (LVec3{3, 0, 1}));

    owner->position = {5, 7, 2};
    const float turn = effect(h)->rotation.y;
    steps(10);
    EXPECT_EQ(effect(h)->position, (LVec3{5, 0, 2}));
    EXPECT_NEAR(std::remainder(effect(h)->rotation.y - turn, 6.2831853f), 0.49087387f, 1e-4f);
    killObject(owner);
    steps(2);
    EXPECT_EQ(effect(h), nullptr);
}

// The skill holder opens with two magic circles over its owner at its tenth frame, then every
// ten frames from its thirtieth shows one of the three rising pictures in turn, the first of each
// three higher; it lights box kind 0x40 on its owner every step and ends when the owner is gone.
TEST_F(MarkerThink, SkillHolderCirclesThenRisingPicturesEveryTenFrames) {
    LCharacter* owner = character({1, 0, 0});
    const float height = charaTypeParam(owner->typeId).bodyHeight;
    ASSERT_GT(height, 0);
    ObjectHandle h = 0;
    spawnSkillEffect(&h, owner);
    ASSERT_NE(effect(h), nullptr);
    struct Spawned {
        int step;
        std::size_t count;
        float y;  // of the last new one
    };
    std::vector<Spawned> spawned;
    std::set<ObjectHandle> before = liveEffects();
    for (int step = 0; step < 75; ++step) {
        owner->boxKinds = 0;
        steps(1);
        EXPECT_TRUE(owner->boxKinds & 0x40) << step;
        const std::set<ObjectHandle> now = liveEffects();
        std::size_t fresh = 0;
        float y = 0;
        for (ObjectHandle e : now)
            if (!before.count(e)) ++fresh, y = effect(e)->position.y;
        if (fresh) spawned.push_back({step, fresh, y});
        before = now;
    }
    ASSERT_EQ(spawned.size(), 6u);
    EXPECT_EQ(spawned[0].count, 2u) << "two circles";
    const int offsets[] = {0, 20, 30, 40, 50, 60};
    for (std::size_t i = 1; i < spawned.size(); ++i) {
        EXPECT_EQ(spawned[i].step - spawned[0].step, offsets[i]) << i;
        EXPECT_EQ(spawned[i].count, 1u) << i;
    }
    EXPECT_NEAR(spawned[1].y, height * 2 / 3, 1e-4f);
    EXPECT_NEAR(spawned[2].y, height * 0.5f, 1e-4f);
    EXPECT_NEAR(spawned[3].y, height * 0.5f, 1e-4f);
    EXPECT_NEAR(spawned[4].y, height * 2 / 3, 1e-4f);
    killObject(owner);
    steps(2);
    EXPECT_EQ(effect(h), nullptr);
}

}  // namespace effect_marker_think_test
