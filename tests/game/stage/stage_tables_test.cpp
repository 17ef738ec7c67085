// The stage tables' sample quests read as the stage reads them.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "game/events/event_sample_sequences.h"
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

struct SampleQuestCase {
    int stage;
    std::vector<int> area;      // the first area's placements, in order
    std::vector<int> spawnSet;  // the spawn set's characters, in order
};

// Each enemy type's sample quest fields its types: placed in its first area (each preloaded where
// it stands) or waiting in its spawn set; a playable battle, not listed.
TEST(StageTables, SampleQuestsFieldTheirTypes) {
    const SampleQuestCase cases[] = {
        {17, {17}, {16}},
        {20, {20}, {21}},
        {23, {24, 23}, {45, 45, 47}},
        {26, {19, 26, 40}, {40}},
        {30, {25, 30, 35, 36}, {37, 38}},
        {39, {39}, {20}},
    };
    for (const SampleQuestCase& t : cases) {
        SCOPED_TRACE(t.stage);
        const LStageRow* row = playableStageRow(t.stage);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->flags & kStageListed, 0);
        const LAreaRow* area = areaRow(row->areaRows[0]);
        const LSpawnSetRow* set = spawnSetRow(row->spawnSetRow);
        ASSERT_TRUE(area && set);
        std::vector<int> placed, waiting;
        for (const LSpawnPlacement& p : area->placements)
            if (p.typeId) placed.push_back(p.typeId);
        for (const LSpawnSetCharacter& c : set->characters)
            if (c.typeId) waiting.push_back(c.typeId);
        EXPECT_EQ(placed, t.area);
        EXPECT_EQ(waiting, t.spawnSet);
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(area->preloads[i].typeId, placed[i]) << i;
    }
}

}  // namespace

// The quest lists' descriptions open with the kind of quest, never with "Sample": every listed
// bonus quest (kind 1) with "Bonus", and every free-play quest, the campaign's replays too, with
// "Free Play", in both languages.
TEST(StageTables, ListedQuestsNameTheirKindFirst) {
    int bonus = 0, freePlay = 0;
    for (int n = 0; n < kStageRowCount; ++n) {
        const LStageRow* row = stageRow(n);
        if (!row || !(row->flags & kStageListed)) continue;
        SCOPED_TRACE(n);
        const std::u16string_view en = row->descriptionEn, ja = row->descriptionJa;
        EXPECT_FALSE(en.starts_with(u"Sample\n") || ja.starts_with(u"サンプル\n"));
        if (row->questKind == 1) {
            ++bonus;
            EXPECT_TRUE(en.starts_with(u"Bonus\n") && ja.starts_with(u"ボーナス\n"));
        }
        if (row->questKind == 2) {
            ++freePlay;
            EXPECT_TRUE(en.starts_with(u"Free Play\n") && ja.starts_with(u"フリープレイ\n"));
        }
    }
    EXPECT_GT(bonus, 1);
    // The meadow patrol and the replays of the campaign's quests from the second on.
    EXPECT_EQ(freePlay, 1 + kSampleCampaignCount - 1);
}

// A campaign quest's free-play replay sets the quest's own task, in both languages, under its
// own heading.
TEST(StageTables, CampaignReplaysSetTheirQuestsTasks) {
    auto task = [](std::u16string_view description) {
        return description.substr(description.find(u'\n') + 1);
    };
    for (int i = 1; i < kSampleCampaignCount; ++i) {
        SCOPED_TRACE(i);
        const LStageRow& quest = *stageRow(kQuestCampaignSecond + i - 1);
        const LStageRow& replay = *stageRow(kQuestReplaySecond + i - 1);
        ASSERT_EQ(replay.questKind, 2);
        EXPECT_EQ(std::u16string_view(replay.nameEn), quest.nameEn);
        EXPECT_EQ(task(replay.descriptionEn), task(quest.descriptionEn));
        EXPECT_EQ(task(replay.descriptionJa), task(quest.descriptionJa));
    }
}
