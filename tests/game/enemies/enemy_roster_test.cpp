// Every enemy type the registry rows hold (but the stage props, which only stand) fights, from
// 1.2 apart, a computer-driven heroine for 3,000 steps under a fixed seed, itself driven by its
// own think: the run must stay clean under the sanitizers, the enemy must use its own actions, and
// the hash must be the one recorded for the type (support/roster_fight.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/actions/common_actions.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/fighters/fighter_type_rows.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"
#include "support/roster_fight.h"

namespace enemy_roster_test {
namespace {

constexpr int kHeroine = 1;

// Summoned types fight bound to their summoner, which stands out of the way as a dummy. The
// option ring strikes only at targets above or below it, so in this run its own action may be its
// launch alone (action 0, which it is made in and runs to its end).
struct Summoned {
    int type, summoner, ownAction;
};
constexpr Summoned kSummoned[] = {{18, 17, 0}};

std::filesystem::path goldenFolder() {
    return std::filesystem::path(AMBRELLE_SOURCE_DIR) / "tests/game/enemies/golden";
}

// A type that only stands: no think routine, or no actions of its own.
bool onlyStands(const LCharaTypeRow& row) {
    return row.ops->ops[kOpComputerThink] == emptyOperation || row.actions.empty();
}

std::vector<LCharaTypeRow> allRows() {
    std::vector<LCharaTypeRow> rows(fighterTypeRows().begin(), fighterTypeRows().end());
    rows.insert(rows.end(), enemyTypeRows().begin(), enemyTypeRows().end());
    return rows;
}

std::uint64_t fightHash(int typeId) {
    FightHarness h(allRows());
    LCharacter& heroine = h.spawn(kHeroine, 5, 1, -0.6f, 1, false);
    LCharacter& enemy = h.spawn(typeId, 5, 2, 0.6f, 1, true);
    int ownAction = 65;
    for (const Summoned& s : kSummoned) {
        if (s.type != typeId) continue;
        enemy.owner = h.spawn(s.summoner, kControllerNone, 2, 7.5f, 2, true).handle;
        ownAction = s.ownAction;
    }
    toughen(heroine);
    toughen(enemy);
    heroine.ai.aiTarget = enemy.handle;
    enemy.ai.aiTarget = heroine.handle;
    heroine.ai.aggressiveness = enemy.ai.aggressiveness = 1;
    h.run(kRosterSteps);
    const std::vector<int> actions = h.actions(1);
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(),
                            [&](int a) { return a >= 65 || a == ownAction; }))
        << ::testing::PrintToString(actions) << " against "
        << ::testing::PrintToString(h.actions(0));
    return h.runHash();
}

class EnemyRoster : public MemoryEffectTextures, public ::testing::Test {};

// Every enemy, boss, townsfolk and prop type from 11 to 78 is registered with an operation table
// of its own.
TEST_F(EnemyRoster, EveryTypeFrom11To78HasItsActionSet) {
    std::vector<int> missing;
    for (int id = 11; id <= 78; ++id) {
        const auto rows = enemyTypeRows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const LCharaTypeRow& r) { return r.id == id; });
        if (row == rows.end() || !row->ops) missing.push_back(id);
    }
    EXPECT_TRUE(missing.empty()) << "no action set: " << ::testing::PrintToString(missing);
}

TEST_F(EnemyRoster, EveryEnemyFightsAComputerHeroine) {
    for (const LCharaTypeRow& row : enemyTypeRows()) {
        if (onlyStands(row)) continue;
        SCOPED_TRACE(row.asset);
        expectRecordedHash(goldenFolder(), row.id, fightHash(row.id));
    }
}

// The knights' relatives that a player can also play (the guardian and the king) fight a computer
// copy of themselves, as every fighter does.
TEST_F(EnemyRoster, PlayableRelativesFightTheirComputerCopy) {
    for (int typeId : {11, 50}) {
        SCOPED_TRACE(typeId);
        expectRecordedHash(goldenFolder() / "self", typeId, selfFightHash(allRows(), typeId));
    }
}

}  // namespace

}  // namespace enemy_roster_test
