// The stage props in the fight harness: their shared table and set-ups, the animation they
// show in each action, that they never move when hit, that they break into animation 20 and
// release the bomb they hold, and the animation pick a spawn set runs when it places one.
#include <gtest/gtest.h>

#include <vector>

#include "game/actions/action_numbers.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/iruda.h"
#include "game/enemies/stage_objects.h"
#include "support/action_services_stand_in.h"
#include "support/fight_harness.h"

namespace stage_objects_test {
namespace {

constexpr std::uint16_t kBreakAnim = 20;  // what the common defeat of a prop shows

// Records the bombs the common defeat releases; the drop kind is the character's drop code.
struct BombRecorder : LActionServicesStandIn {
    struct Bomb {
        bool big;
        int variant;
    };
    std::vector<Bomb> bombs;
    int poisonShots = 0;
    void dropBomb(LCharacter&, bool big, int variant, const LVec3&, const LVec3&) override {
        bombs.push_back({big, variant});
    }
    int dropKind(const LCharacter& c) override { return c.dropCode; }
    void firePoisonShots(LCharacter&) override { ++poisonShots; }
};

// The props' standing animation loops; the break animation plays once.
const std::vector<FightClip> kPropClips = {{kStageObjectAnim, 16, true, false, 0, 0},
                                           {kBreakAnim, 16, false, false, 0, 0}};

class StageObjects : public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), kPropClips};
    BombRecorder services;
    void SetUp() override { setActionServices(&services); }
    void TearDown() override { setActionServices(nullptr); }

    // An iruda of player slot 0 beside a prop of the given type, which it hits with its B chain.
    LCharacter& propBesideAttacker(int typeId, std::int16_t hp) {
        LCharacter& me = h.spawn(kIrudaTypeId, 0, 1, 6.6f, 1, false);
        LCharacter& prop = h.spawn(typeId, kControllerNone, 2, 7.6f, 1, true);
        (void)me;
        prop.setAllHp(hp);
        h.idle(0, 2);
        for (int i = 0; i < 60; i += 3) {
            h.press(0, KEY_B);
            h.idle(0, 2);
        }
        return prop;
    }
};

TEST_F(StageObjects, EveryPropSharesOneTableAndSetsItsOwnValues) {
    struct Case {
        int type;
        std::uint8_t objectClass;
        bool keepDepth, additive;
        float scale;
    };
    const Case cases[] = {{62, 1, false, false, 1}, {63, 2, false, false, 1},
                          {67, 2, false, false, 1}, {68, 2, false, false, 1.5f},
                          {69, 2, true, true, 1},   {71, 2, true, true, 1},
                          {72, 1, false, true, 1},  {73, 2, true, true, 1.25f},
                          {75, 2, false, false, 1}, {76, 1, false, false, 1}};
    const LCharaTypeOps* shared = nullptr;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        LCharacter& c = h.spawn(k.type, kControllerNone, 2, 0, 1, false);
        if (!shared) shared = c.typeOps;
        EXPECT_EQ(c.typeOps, shared);
        EXPECT_EQ(c.typeOps->ops[kOpDispatchAction], stageObject_dispatchAction);
        EXPECT_EQ(c.typeId, k.type);
        EXPECT_EQ(c.objectClass, k.objectClass);
        EXPECT_EQ((c.charaFlags & kCharaFreeMotionNext) != 0, k.keepDepth);
        EXPECT_EQ(c.blendMode, k.additive ? 2u : 0u);
        EXPECT_EQ(c.scale.x, k.scale);
        EXPECT_EQ(c.scale.z, k.scale);
    }
    EXPECT_NE(h.table()[74].ops, shared) << "type 74 is no prop";
}

// The animation each kind of prop shows: breakable props always 10 until defeated, fires
// their idle animation while idle, the mist only while idle, the light and dummies their own.
TEST_F(StageObjects, AnimationSelectRuleAsATable) {
    struct Case {
        int type;
        std::uint16_t action;
        std::uint16_t anim;  // expected, from 110
        float alpha;
    };
    const Case cases[] = {
        {62, kActIdle, 10, 1},      {62, 21, 10, 1},
        {62, kActDefeated, 110, 1}, {68, kActIdle, 10, 1},
        {69, kActIdle, 110, 1},     {70, 21, 10, 1},
        {71, kActIdle, 110, 1},     {71, 21, 10, 1},
        {72, kActIdle, 110, 1},     {72, 21, 10, 0},
        {73, kActIdle, 10, 1},      {75, 21, 110, 1},
        {78, kActIdle, 110, 1},     {72, kActDefeated, 110, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.type << " in " << k.action);
        LCharacter& c = h.spawn(k.type, kControllerNone, 2, 0, 1, false);
        c.actionNumber = k.action;
        c.animId = 110;
        c.colour = {1, 1, 1, 1};
        stageObject_selectAnimation(c);
        EXPECT_EQ(c.animId, k.anim);
        EXPECT_EQ(c.colour.a, k.alpha);
    }
}

// Hit by a chain, a sturdy barrel goes through the hit actions standing where it was placed,
// still, showing animation 10 on every step.
TEST_F(StageObjects, PropsStandStillAndKeepAnimationTenWhenHit) {
    LCharacter& prop = propBesideAttacker(62, 10000);
    const LVec3 placed = prop.position;
    std::vector<int> actions;
    for (int i = 0; i < 60; ++i) {
        h.step();
        if (actions.empty() || actions.back() != prop.actionNumber)
            actions.push_back(prop.actionNumber);
        ASSERT_EQ(prop.animId, kStageObjectAnim) << "step " << i;
        ASSERT_EQ(prop.position.x, placed.x) << "step " << i;
        ASSERT_EQ(prop.position.z, placed.z) << "step " << i;
        ASSERT_EQ(prop.velocity.x, 0);
        ASSERT_EQ(prop.velocity.y, 0);
    }
    EXPECT_LT(prop.hp, prop.maxHp) << "it was hit";
    EXPECT_EQ(services.bombs.size(), 0u);
}

// Broken props end in the defeat action with the break animation; those that hold a bomb
// release it once (drop codes 7-12: small and large, attributes 2, 4, 7).
TEST(StageObjectBreaking, PropsBreakIntoTheirBreakAnimationAndReleaseTheirBomb) {
    struct Case {
        int type;
        std::uint8_t drop;
        std::size_t bombs;
        bool big;
        int variant;
    };
    const Case cases[] = {
        {62, 0, 0, false, 0}, {64, 7, 1, false, 2}, {66, 10, 1, true, 4}, {63, 12, 1, true, 7}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        FightHarness h{enemyTypeRows(), kPropClips};
        BombRecorder services;
        setActionServices(&services);
        h.spawn(kIrudaTypeId, 0, 1, 6.6f, 1, false);
        LCharacter& prop = h.spawn(k.type, kControllerNone, 2, 7.6f, 1, true);
        prop.setAllHp(1);
        prop.dropCode = k.drop;
        h.idle(0, 2);
        h.press(0, KEY_B);
        h.run(30);
        setActionServices(nullptr);
        EXPECT_EQ(prop.actionNumber, kActDefeated);
        EXPECT_EQ(prop.animId, kBreakAnim);
        ASSERT_EQ(services.bombs.size(), k.bombs);
        if (k.bombs) {
            EXPECT_EQ(services.bombs[0].big, k.big);
            EXPECT_EQ(services.bombs[0].variant, k.variant);
        }
    }
}

// A hit mushroom spits its poison; a fire placed between two lanes stays at its depth.
TEST_F(StageObjects, MushroomSpitsWhenHitAndFiresKeepTheirDepth) {
    LCharacter& mushroom = propBesideAttacker(67, 10000);
    LCharacter& fire = h.spawn(69, kControllerNone, 2, -4, 1, false);
    fire.position.z = -2.4f;  // between lanes 1 and 2
    h.run(40);
    EXPECT_GT(services.poisonShots, 0);
    EXPECT_LT(mushroom.hp, mushroom.maxHp);
    EXPECT_EQ(fire.position.z, -2.4f);
    EXPECT_EQ(fire.animId, 110) << "a fire burns with its idle animation";
}

// The spawn set's placement hook picks the first animation of a placed prop.
TEST_F(StageObjects, PlacementPicksTheFirstAnimation) {
    const LCharaTypePlacementTable placements = charaTypePlacementsOf(h.table());
    setCharaTypePlacements(&placements);
    LCharacter& box = h.spawn(64, kControllerNone, 2, 0, 1, false);
    LCharacter& iruda = h.spawn(kIrudaTypeId, kControllerNone, 2, 2, 1, false);
    box.animId = iruda.animId = 110;
    runCharaTypePlacement(box);
    runCharaTypePlacement(iruda);
    setCharaTypePlacements(nullptr);
    EXPECT_EQ(box.animId, kStageObjectAnim);
    EXPECT_EQ(iruda.animId, 110);
}

}  // namespace

}  // namespace stage_objects_test
