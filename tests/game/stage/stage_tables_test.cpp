// The stage tables' sample quests read as the stage reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/objects/chara_type_init.h"
#include "game/objects/chara_type_param.h"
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

// The trolls' sample stage fields both trolls in its area and two skeletons and a zombie from its
// spawn set, each a type whose parameter row names its files.
TEST(StageTables, TrollsSampleStageFieldsTrollsSkeletonsAndAZombie) {
    const LStageRow* row = playableStageRow(23);
    ASSERT_NE(row, nullptr);
    const LAreaRow* area = areaRow(row->areaRows[0]);
    const LSpawnSetRow* set = spawnSetRow(row->spawnSetRow);
    ASSERT_TRUE(area && set);
    std::vector<int> types;
    for (const LSpawnPlacement& p : area->placements)
        if (p.typeId != 0) types.push_back(p.typeId);
    for (const LSpawnSetCharacter& c : set->characters)
        if (c.typeId != 0) types.push_back(c.typeId);
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{23, 24, 45, 45, 47}));
    for (int id : types) {
        SCOPED_TRACE(id);
        EXPECT_NE(charaTypeParam(id).assets[0].rani, nullptr);
        EXPECT_NE(charaTypeParam(id).assets[1].rbox, nullptr);
    }
}

}  // namespace
