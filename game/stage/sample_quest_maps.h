// The sample quests' own scenes: each listed sample quest (the campaign's nine, whose free-play
// replays share them, the bonus quests' fifteen, Slime Hollow and Meadow Patrol) is played on a
// map of its own, scene rows 29-54 in that order. The map files are made by the sample data
// generator under the paths named here. Constant data; any thread.
#pragma once

#include <array>

#include "game/events/event_sample_sequences.h"
#include "game/stage/stage_tables.h"

struct LSampleQuestMap {
    const char16_t* name;
    const char16_t* path;
};

inline constexpr int kSampleQuestMapCount = kSampleCampaignCount + kSampleBonusCount + 2;
inline constexpr int kFirstSampleQuestScene = 29;
inline constexpr int kCampaignSceneFirst = kFirstSampleQuestScene;
inline constexpr int kBonusSceneFirst = kCampaignSceneFirst + kSampleCampaignCount;
inline constexpr int kSlimeHollowScene = kBonusSceneFirst + kSampleBonusCount;
inline constexpr int kMeadowPatrolScene = kSlimeHollowScene + 1;
static_assert(kMeadowPatrolScene < kSceneRowCount);

inline constexpr std::array<LSampleQuestMap, kSampleQuestMapCount> kSampleQuestMaps = {{
    {u"meadow road", u"/spec_win/map/m_meadow_road.rscn"},
    {u"pond side", u"/spec_win/map/m_pond_side.rscn"},
    {u"bandits' camp", u"/spec_win/map/m_bandit_camp.rscn"},
    {u"soldiers' watch", u"/spec_win/map/m_soldier_watch.rscn"},
    {u"bug burrow", u"/spec_win/map/m_bug_burrow.rscn"},
    {u"trolls' pass", u"/spec_win/map/m_troll_pass.rscn"},
    {u"dark wood", u"/spec_win/map/m_dark_wood.rscn"},
    {u"old crypt", u"/spec_win/map/m_old_crypt.rscn"},
    {u"village", u"/spec_win/map/m_village.rscn"},
    {u"bee meadow", u"/spec_win/map/m_bee_meadow.rscn"},
    {u"iruda shore", u"/spec_win/map/m_iruda_shore.rscn"},
    {u"witch's clearing", u"/spec_win/map/m_witch_clearing.rscn"},
    {u"harbour", u"/spec_win/map/m_harbour.rscn"},
    {u"night cove", u"/spec_win/map/m_night_cove.rscn"},
    {u"ogre's den", u"/spec_win/map/m_ogre_den.rscn"},
    {u"ruined hall", u"/spec_win/map/m_ruined_hall.rscn"},
    {u"quarry", u"/spec_win/map/m_quarry.rscn"},
    {u"altar", u"/spec_win/map/m_altar.rscn"},
    {u"shrine", u"/spec_win/map/m_shrine.rscn"},
    {u"king's court", u"/spec_win/map/m_king_court.rscn"},
    {u"dragon's peak", u"/spec_win/map/m_dragon_peak.rscn"},
    {u"demon keep", u"/spec_win/map/m_demon_keep.rscn"},
    {u"junk yard", u"/spec_win/map/m_junk_yard.rscn"},
    {u"witch's garden", u"/spec_win/map/m_witch_garden.rscn"},
    {u"slime hollow", u"/spec_win/map/m_slime_hollow.rscn"},
    {u"meadow at dusk", u"/spec_win/map/m_meadow_dusk.rscn"},
}};
