#include "game/stage/sample_quest_maps.h"
#include "game/stage/stage_tables.h"

namespace {

// The sample map: three lanes, a walkable range of 40 units.
constexpr LSceneRow sampleScene1() {
    LSceneRow row;
    row.mapPath = u"/spec_win/map/m_sample.rscn";
    row.versusBgm = 36;
    row.laneLayout = 5;
    row.scrollLeft = -20.0f;
    row.scrollRight = 20.0f;
    row.versusScrollLeft = -15.0f;
    row.versusScrollRight = 15.0f;
    return row;
}

// The versus arena: the same three lanes on a flagstone field, whose walls stand just outside the
// walkable range of 24 units; the versus plays the bonus quests' driving track.
constexpr LSceneRow sampleArenaScene() {
    LSceneRow row;
    row.mapPath = u"/spec_win/map/m_arena.rscn";
    row.versusBgm = 18;
    row.laneLayout = 5;
    row.scrollLeft = row.versusScrollLeft = -12.0f;
    row.scrollRight = row.versusScrollRight = 12.0f;
    return row;
}

// The sample quests' own scenes: the sample scene's lanes and limits, each on its quest's map.
constexpr void addSampleQuestScenes(std::array<LSceneRow, kSceneRowCount>& table) {
    for (int i = 0; i < kSampleQuestMapCount; ++i) {
        LSceneRow& row = table[std::size_t(kFirstSampleQuestScene + i)] = sampleScene1();
        row.name = kSampleQuestMaps[std::size_t(i)].name;
        row.mapPath = kSampleQuestMaps[std::size_t(i)].path;
    }
}

constexpr std::array<LSceneRow, kSceneRowCount> makeSceneTable() {
    std::array<LSceneRow, kSceneRowCount> table{};
    // Sample rows.
    table[1] = sampleScene1();
    table[2] = sampleArenaScene();
    addSampleQuestScenes(table);
    return table;
}

constexpr std::array<LSceneRow, kSceneRowCount> kSceneTable = makeSceneTable();
static_assert(kSceneTable.size() == 55);
static_assert(kSceneTable[0].mapPath == nullptr);

}  // namespace

const LSceneRow* sceneRow(int n) {
    return n >= 0 && n < kSceneRowCount ? &kSceneTable[n] : nullptr;
}
