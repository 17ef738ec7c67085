/*
 * Checks how level, item table, slot bonuses, equipment and timed modifiers combine into a
 * character's stat block, and how hit and magic points follow from it. The fixture creates one
 * character of type 1 on a fake stage and installs a four-row item table. Tests set the controller
 * or player slot first, because the setup functions read them, then call setup and compare the
 * results. The fake stage's record and shares are the shared state through which save, restore and
 * slot bonuses are observed.
 */
#include "game/objects/character_stats.h"

#include <gtest/gtest.h>

#include "game/objects/character.h"
#include "game/objects/stage_world.h"
#include "object_test_support.h"

namespace {

// Hands out the same record and shares whatever slot is asked for, so a test can fill or read them
// without matching the slot number.
class SlotStage : public TestStage {
public:
    LPlayerSlotRecord record;
    std::array<std::int16_t, 6> shares{};
    bool versus = false;
    LPlayerSlotRecord* playerSlotRecord(int) override { return &record; }
    std::array<std::int16_t, 6>* partyLevelShares(int) override { return &shares; }
    bool isVersusPlay() const override { return versus; }
};

class CharacterStats : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stageWorld().setView(&stage);
        items[1].changes = {5, 0, 0, 0, 0, 0};
        items[1].effectKind = 3;  // status guards 1 and 2
        items[2].changes = {0, 0, 0, 0, 200, 0};
        items[2].effectKind = 19;  // slayer bit 5
        items[3].effectKind = 99;  // no effect
        // The table is installed before any setup call, since equipment ids are looked up in it.
        // TearDown puts an empty table back so later tests do not see these rows.
        setItemStatsTable(items);
        c = asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, nullptr)));
        c->typeParam = &charaTypeParam(1);  // weights 10 4 3 7 4 1, versus 10 5 8 7 10 3
    }
    void TearDown() override {
        setItemStatsTable({});
        ObjectTest::TearDown();
    }

    SlotStage stage;
    std::array<LItemStats, 4> items{};
    LCharacter* c = nullptr;
};

TEST_F(CharacterStats, LevelOneIsTheWeights) {
    c->controller = 5;
    setupLevelStats(*c, 1);
    EXPECT_EQ(c->stats.stats, (std::array<std::int16_t, kStatCount>{10, 4, 3, 7, 4, 1}));
    EXPECT_EQ(c->stats.cls, 5);
    EXPECT_EQ(c->maxHp, maxFromStat(4));
    EXPECT_EQ(c->hp, c->maxHp);
    EXPECT_EQ(c->lowerHp, c->maxHp);
    EXPECT_EQ(c->mp, maxFromStat(1));
    EXPECT_EQ(c->baseStats, c->stats);
    EXPECT_EQ(c->level, 1);
    // Versus play switches to the second row of weights, which raises Vitality from 4 to 10 at the
    // same level.
    stage.versus = true;
    setupLevelStats(*c, 1);
    EXPECT_EQ(c->stats[kStatVitality], 10);
}

// Controller 2 is a player slot and writes its growth to the stage's shares; controller 6 is not,
// so the emptied shares stay at 0. At level 99 the Attack growth is int(465 / 29 * 10) = 160, and
// 10 + 160 = 170 is cut to 160.
TEST_F(CharacterStats, LevelGrowthWritesThePartyEntryForSlots) {
    c->controller = 2;
    setupLevelStats(*c, 99);
    EXPECT_GT(stage.shares[kStatAttack], 0);
    c->controller = 6;
    stage.shares = {};
    setupLevelStats(*c, 99);
    EXPECT_EQ(stage.shares[kStatAttack], 0);
    EXPECT_EQ(c->stats[kStatAttack], std::min<int>(160, 10 + int(465.0f / 29 * 10)));
}

// The bonuses are added to the weights and the sums held within 1 to 160: 10 + 200 becomes 160, 4
// - 50 becomes 1, 3 + 1 is 4, and 4 + 156 lands exactly on 160.
TEST_F(CharacterStats, PlayerStatsAddSlotBonusesAndClamp) {
    c->playerSlot = 1;
    stage.record.statBonus = {200, -50, 1, 0, 156, 0};
    setupPlayerStats(*c);
    EXPECT_EQ(c->stats.stats, (std::array<std::int16_t, kStatCount>{160, 1, 4, 7, 160, 1}));
    EXPECT_EQ(c->maxHp, 10000);  // Vitality 160
}

TEST_F(CharacterStats, EquipmentAddsStatsAndFlags) {
    c->equipment = {1, 2, 3, 77, 0};  // 77 is beyond the item table: ignored
    c->controller = 5;
    // Both masks start full so the test can tell bits that equipment owns, which are rebuilt from
    // the items, from bits that must survive.
    c->slayerBits = 0xC0 | 0x3F;
    c->statusGuards = 0xFF;
    setupLevelStats(*c, 1);
    EXPECT_EQ(c->stats[kStatAttack], 15);
    EXPECT_EQ(c->stats[kStatVitality], 160);  // 4 + 200, clamped
    EXPECT_EQ(c->statusGuards, 0x01 | 0x06);  // bit 0 kept, 1 and 2 from the item
    EXPECT_EQ(c->slayerBits, 0xC0 | 0x20);    // bits 6-7 kept, bit 5 from the item
    EXPECT_EQ(c->skillFlags, 3);
}

TEST_F(CharacterStats, ModifiersResetFromTheBase) {
    // A base Defence of 1 shows that a modifier may leave the 1 to 160 range at the bottom:
    // halved, it gives 0. At the top the limit holds, as Attack 100 doubled gives 160. Speed down
    // takes a tenth, 30 to 3, rather than a half.
    c->baseStats.stats = {100, 1, 50, 30, 9, 9};
    const struct {
        int kind, stat, value;
    } cases[] = {
        {1, kStatAttack, 160}, {2, kStatAttack, 50}, {3, kStatDefence, 2}, {4, kStatDefence, 0},
        {5, kStatMind, 100},   {6, kStatMind, 25},   {7, kStatSpeed, 60},  {8, kStatSpeed, 3},
    };
    for (const auto& k : cases) {
        c->applyStatModifier(k.kind);
        EXPECT_EQ(c->stats[k.stat], k.value) << k.kind;
        EXPECT_EQ(c->modifierKind, k.kind);
        EXPECT_EQ(c->modifierTimer, 600);
        for (int s = 0; s < kStatCount; ++s) {
            if (s != k.stat) {
                EXPECT_EQ(c->stats[s], c->baseStats[s]) << k.kind;  // the last one was undone
            }
        }
    }
    // A kind without an effect still undoes the previous modifier, so the stats equal the base.
    c->applyStatModifier(9);
    EXPECT_EQ(c->stats.stats, c->baseStats.stats);
}

TEST_F(CharacterStats, SlotRecordRoundTrip) {
    c->playerSlot = 0;
    c->hp = 40;
    c->lowerHp = 30;
    c->mp = 20;
    c->colourSet = 2;
    c->selector = 3;
    c->equipment = {4, 5, 6, 7, 8};
    saveCharacterState(*c);
    EXPECT_EQ(stage.record.colourSet, 2);
    LCharacter* other =
        asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, nullptr)));
    other->playerSlot = 0;
    restoreCharacterState(*other);
    EXPECT_EQ(other->hp, 40);
    EXPECT_EQ(other->lowerHp, 30);
    EXPECT_EQ(other->mp, 20);
    EXPECT_EQ(other->colourSet, 0);  // not restored
    EXPECT_EQ(other->equipment, c->equipment);
    other->playerSlot = 4;  // no slot: nothing
    // The value differs from the 40 in the record, so an unwanted restore would show.
    other->hp = 1;
    restoreCharacterState(*other);
    EXPECT_EQ(other->hp, 1);
}

TEST_F(CharacterStats, HitPointOperations) {
    c->setAllHp(100);
    c->lowerHp = 60;
    // Recovery raises the lower part toward the current hit points: 60 + 15 is 75, and a further
    // 100 stops at 100.
    c->recoverRedHp(15);
    EXPECT_EQ(c->lowerHp, 75);
    c->recoverRedHp(100);
    EXPECT_EQ(c->lowerHp, 100);
    c->lowerHp = 50;
    c->hp = 80;
    c->addHp(-50);
    EXPECT_EQ(c->hp, 50);  // never below the white part
    c->addHp(500);
    EXPECT_EQ(c->hp, 100);
    // Lowering a maximum pulls the current values down with it, here from 50 to 40.
    c->setMaxHp(40);
    EXPECT_EQ(c->lowerHp, 40);
    c->setAllMp(30);
    c->addMp(10);
    EXPECT_EQ(c->mp, 30);
    c->setMaxMp(10);
    EXPECT_EQ(c->mp, 10);
}

}  // namespace
