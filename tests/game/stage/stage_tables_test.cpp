// The stage tables' sample quests read as the stage reads them.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/chara_type_init.h"
#include "game/stage/stage_tables.h"

namespace {

// The props' sample stage fields only stage props, all in its first area, and some hold a bomb
// (drop codes 7-12) that they always release.
TEST(StageTables, PropsSampleStageFieldsBreakablePropsWithBombs) {
    const LStageRow* row = playableStageRow(62);
    ASSERT_NE(row, nullptr);
    const LSpawnSetRow* set = spawnSetRow(row->spawnSetRow);
    ASSERT_NE(set, nullptr);
    int props = 0, bombs = 0;
    for (const LSpawnSetCharacter& c : set->characters) {
        if (c.typeId == 0) continue;
        ++props;
        EXPECT_GE(c.typeId, kFirstStageObjectTypeId);
        EXPECT_NE(c.typeId, 74);
        EXPECT_EQ(c.area, 0);
        if (c.drops[0].code >= 7 && c.drops[0].code <= 12 && c.drops[0].chance >= 100) ++bombs;
    }
    EXPECT_GE(props, 6);
    EXPECT_GE(bombs, 2);
    EXPECT_NE(areaRow(row->areaRows[0]), nullptr);
}

<<<<<<< HEAD
// The foot soldiers' sample stage fields the oak and the three foot soldiers in its area and the
// two bandit henchmen from its spawn set, with each type preloaded where it is placed.
TEST(StageTables, FootSoldiersSampleStageFieldsItsSixTypes) {
    const LStageRow* row = playableStageRow(30);
    ASSERT_NE(row, nullptr);
    const LAreaRow* area = areaRow(row->areaRows[0]);
    const LSpawnSetRow* set = spawnSetRow(row->spawnSetRow);
    ASSERT_TRUE(area && set);
    std::vector<int> placed, preloaded;
    for (const LSpawnPlacement& p : area->placements)
        if (p.typeId) placed.push_back(p.typeId);
    for (const LAreaPreload& p : area->preloads)
        if (p.typeId) preloaded.push_back(p.typeId);
    for (const LSpawnSetCharacter& c : set->characters)
        if (c.typeId) placed.push_back(c.typeId);
    EXPECT_EQ(placed, (std::vector<int>{25, 30, 35, 36, 37, 38}));
    EXPECT_EQ(preloaded, (std::vector<int>{25, 30, 35, 36}));
}

// The bomb insect's sample stage fields a mandora, a bomb insect and a kobold in its first area
// and a second kobold from its spawn set.
TEST(StageTables, BurrowSampleStageFieldsItsTypes) {
    const LStageRow* row = playableStageRow(26);
    ASSERT_NE(row, nullptr);
    const LAreaRow* area = areaRow(row->areaRows[0]);
    ASSERT_NE(area, nullptr);
    std::vector<int> types;
    for (const LSpawnPlacement& p : area->placements)
        if (p.typeId != 0) types.push_back(p.typeId);
    EXPECT_EQ(types, (std::vector<int>{19, 26, 40}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(area->preloads[std::size_t(i)].typeId, types[std::size_t(i)]);
    const LSpawnSetRow* set = spawnSetRow(row->spawnSetRow);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->characters[0].typeId, 40);
    EXPECT_EQ(row->flags & kStageListed, 0);
=======
struct FieldedCase {
    int stage;
    int areaType, setType;  // the first area's first placement, the spawn set's first entry
};

// The heavies' sample quests: the ogre with an undead knight from the spawn set, the stone giant
// with an ogre; each a playable battle, not listed.
TEST(StageTables, HeavySampleStagesFieldTheirTypes) {
    for (const FieldedCase& t : {FieldedCase{20, 20, 21}, FieldedCase{39, 39, 20}}) {
        SCOPED_TRACE(t.stage);
        const LStageRow* row = playableStageRow(t.stage);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->flags & kStageListed, 0);
        const LAreaRow* area = areaRow(row->areaRows[0]);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->placements[0].typeId, t.areaType);
        EXPECT_EQ(area->preloads[0].typeId, t.areaType);
        const LSpawnSetRow* set = spawnSetRow(row->spawnSetRow);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->characters[0].typeId, t.setType);
    }
>>>>>>> ogre
}

}  // namespace
