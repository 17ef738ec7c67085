#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/util/random.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"
#include "game/objects/hit_pools.h"
#include "game/objects/item.h"
#include "game/objects/item_table.h"
#include "game/objects/object_classes.h"
#include "game/objects/stage_world.h"
#include "object_test_support.h"

namespace {

class ItemStage : public TestStage {
public:
    int localPlayerSlot() const override { return local; }
    void recordPickup(int slot, std::uint16_t itemId) override {
        pickups.push_back({slot, itemId});
    }
    bool listPlacedItem(ObjectHandle item) override {
        listed.push_back(item);
        return true;
    }

    int local = 0;
    std::vector<std::pair<int, std::uint16_t>> pickups;
    std::vector<ObjectHandle> listed;
};

class Items : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        resetHitPools();
        stageWorld().setView(&stage);
        gameRandom().seed(7);
    }
    void TearDown() override {
        setItemTable({});
        ObjectTest::TearDown();
    }

    LItem& item(ObjectHandle h) { return *static_cast<LItem*>(lookupObject(h)); }

    // A character that thinks nothing, with a push box entered after every step.
    LCharacter& player(std::uint8_t controller, std::uint16_t team, float x) {
        const ObjectHandle h = createObject(ObjectKind::Character, nullptr, "player");
        LCharacter& c = *asCharacter(lookupObject(h));
        c.controller = controller;
        c.team = c.currentTeam = team;
        c.position = {x, 0, 0};
        c.maxHp = 400, c.maxMp = 1000;
        c.hp = c.lowerHp = 100, c.mp = 0;
        bodies.push_back(h);
        return c;
    }

    void step() {
        updateAllObjects();
        for (ObjectHandle h : bodies)
            if (LCharacter* c = asCharacter(lookupObject(h))) {
                PushEntry& e = stageWorld().hits.pushStaging;
                e = {};
                e.owner = h;
                e.centre = c->position;
                e.half = {0.5f, 1, 0.5f};
                addItemBox();
            }
        resolveHits();
    }

    ItemStage stage;
    std::vector<ObjectHandle> bodies;
};

TEST_F(Items, IdsBeyondTheTableSpawnNothing) {
    EXPECT_EQ(spawnItem(13, 0, 1, 0), 0u);
    EXPECT_EQ(spawnThrownItem(500, 0, 0, 0, 1, 0, 1, 0, 0), 0u);
    const ObjectHandle herb = spawnItem(kItemHerb, 0, 1, 0);
    ASSERT_NE(herb, 0u);
    EXPECT_EQ(stage.listed, std::vector<ObjectHandle>{herb});
    const LItem& i = item(herb);
    EXPECT_TRUE(i.objectFlags & kObjectIsItem);
    EXPECT_EQ(i.typeId, kItemTypeId);
    EXPECT_EQ(i.currentTeam, kItemTeam);
    EXPECT_FLOAT_EQ(i.size, 28 * 0.02f);
    EXPECT_FLOAT_EQ(i.position.y, 1 - 0.28f);
    // The drift is slight and leftward, drawn from the game's generator.
    EXPECT_LE(i.velocity.x, 0);
    EXPECT_GT(i.velocity.x, -0.0003f);
    EXPECT_FLOAT_EQ(i.velocity.y, 0.12f);
}

// A dropped item rises, falls, rebounds with 0.6 of its speed and comes to rest once a rebound
// would be slower than 0.015.
TEST_F(Items, FallsAndBounces) {
    LItem& i = item(spawnItem(kItemMeat, 0, 1, 0));
    std::vector<float> rebounds;
    float previous = i.velocity.y;
    for (int s = 0; s < 400; ++s) {
        step();
        if (previous < 0 && i.velocity.y > 0) {
            rebounds.push_back(i.velocity.y);
            EXPECT_NEAR(i.velocity.y, -0.6f * (previous + i.knockBackDir.y), 1e-6f);
        }
        previous = i.velocity.y;
    }
    ASSERT_GE(rebounds.size(), 2u);
    for (std::size_t k = 1; k < rebounds.size(); ++k) EXPECT_LT(rebounds[k], rebounds[k - 1]);
    EXPECT_GE(rebounds.back(), 0.015f);
    EXPECT_EQ(i.velocity.x, 0);
    EXPECT_EQ(i.velocity.y, 0);
    EXPECT_NEAR(i.position.y, 0, 0.02f);
}

// A thrown item rises on its arc, lands at 0.3 and slides to rest.
TEST_F(Items, ThrownItemArcsAndSlides) {
    LItem& i = item(spawnThrownItem(kItemEther, 0, 0, 0, 1, 0, 4, 0, 0));
    EXPECT_FLOAT_EQ(i.drawOffsetY, 0.15f);
    float top = 0;
    for (int s = 0; s < 200; ++s) {
        step();
        top = std::max(top, i.position.y);
    }
    EXPECT_GT(top, 1.0f);
    EXPECT_FLOAT_EQ(i.position.y, 0.3f);
    EXPECT_GT(i.position.x, 0.5f);
    const float x = i.position.x, vx = i.arcVelocity.x;
    step();
    EXPECT_NEAR(i.arcVelocity.x, vx / 1.05f, 1e-7f);
    EXPECT_NEAR(i.position.x, x + vx / 1.05f, 1e-6f);
}

// The pick-up area appears only once the item is past 30 steps; the pick-up follows at its next
// think, and the finished item is killed at the think after.
TEST_F(Items, PickedUpOnlyAfterTheDelay) {
    LCharacter& c = player(0, 1, 0);
    const ObjectHandle h = spawnItem(kItemMeat, 0, 0.3f, 0);
    int pickedAt = 0, steps = 0;
    while (lookupObject(h) && steps < 100) {
        step();
        ++steps;
        if (!pickedAt && c.hp != 100) pickedAt = steps;
    }
    EXPECT_EQ(pickedAt, 33);  // area from the 32nd think, pick-up at the 33rd
    EXPECT_EQ(steps, 34);
    EXPECT_EQ(c.hp, 300);
    EXPECT_EQ(c.lowerHp, 300);
}

TEST_F(Items, ComputerCharactersAndItsOwnTeamNeverPickUp) {
    LCharacter& computer = player(5, 1, 0);
    LCharacter& sameTeam = player(1, kItemTeam, 0);
    const ObjectHandle h = spawnItem(kItemMeat, 0, 0.3f, 0);
    for (int s = 0; s < 60; ++s) step();
    EXPECT_NE(lookupObject(h), nullptr);
    EXPECT_EQ(computer.hp, 100);
    EXPECT_EQ(sameTeam.hp, 100);
}

struct Restore {
    std::uint16_t id;
    std::int16_t lowerHp, hp, mp;
    std::int16_t wantLower, wantHp, wantMp;
};

TEST_F(Items, ConsumablesRestore) {
    const Restore cases[] = {
        {kItemHerb, 50, 100, 0, 200, 200, 250},       // a quarter of each; red heals too
        {kItemHerb, 350, 400, 0, 400, 400, 250},      // at full health only the red part heals
        {kItemMeat, 50, 100, 0, 300, 300, 0},         // half
        {kItemMeat, 100, 350, 0, 400, 400, 0},        // capped at maxHp
        {kItemFineMeat, 10, 10, 0, 400, 400, 0},      // all
        {kItemEther, 100, 100, 900, 100, 100, 1000},  // half the gauge, capped
        {kItemFineEther, 100, 100, 0, 100, 100, 1000},
        {kItemEmptyBox, 100, 100, 0, 100, 100, 0},
        {7, 100, 100, 0, 100, 100, 0},  // a bomb restores nothing
    };
    for (const Restore& k : cases) {
        SCOPED_TRACE(k.id);
        LCharacter& c = player(0, 1, 0);
        c.lowerHp = k.lowerHp, c.hp = k.hp, c.mp = k.mp;
        LItem& i = item(spawnItem(k.id, 0, 0, 0));
        i.records[0].pushPartner = c.handle;
        itemPickup(i);
        EXPECT_EQ(i.state, 3);
        EXPECT_EQ(i.records[0].pushPartner, 0u);
        EXPECT_EQ(c.lowerHp, k.wantLower);
        EXPECT_EQ(c.hp, k.wantHp);
        EXPECT_EQ(c.mp, k.wantMp);
    }
}

// Equipment is recorded for the slot whose character picked it up, whichever slot is this
// machine's own (what reaches the inventory is read after the step); each pick-up takes the item
// off the stage.
TEST_F(Items, EquipmentIsRecordedForThePickingSlot) {
    std::vector<LItemRow> rows(itemTable().begin(), itemTable().end());
    rows.push_back({u"つるぎ", u"Sword", 20, 32, 1, {5, 0, 0, 0, 0, 0}});
    setItemTable(rows);
    stage.local = 1;
    for (std::uint8_t controller : {0, 1}) {
        LCharacter& c = player(controller, 1, 0);
        LItem& i = item(spawnItem(13, 0, 0, 0));
        i.records[0].pushPartner = c.handle;
        itemPickup(i);
        EXPECT_EQ(i.state, 3);
    }
    const std::vector<std::pair<int, std::uint16_t>> expected{{0, 13}, {1, 13}};
    EXPECT_EQ(stage.pickups, expected);
}

}  // namespace

// A consumable lies on the field as its row's entry of the shared set, and stays on it while
// its animation is evaluated step after step.
TEST_F(Items, ConsumablesHoldTheirRowsPicture) {
    for (std::uint16_t id = kItemEmptyBox; id < kItemFirstEquipment; ++id) {
        SCOPED_TRACE(id);
        const LItemRow* row = itemRow(id);
        ASSERT_NE(row, nullptr);
        LItem& i = item(spawnItem(id, 0, 1, 0));
        for (int s = 0; s < 3; ++s) step();
        ASSERT_EQ(i.animId, row->iconAnimId);
        for (int s = 0; s < 20; ++s)
            evalAnimation(i.animePlayer, i.animId, 0, i.scale, 1.0f, false, nullptr);
        EXPECT_EQ(i.animePlayer.frame(), int(row->iconFrame));
    }
}
