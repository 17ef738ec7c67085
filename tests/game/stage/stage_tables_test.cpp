// The stage tables' sample quests read as the stage reads them.
#include <gtest/gtest.h>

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
}

}  // namespace
