// Every enemy type the registry rows hold (but the stage props, which only stand) fights, from
// 1.2 apart, a computer-driven heroine for 3,000 steps under a fixed seed, itself driven by its
// own think: the run must stay clean under the sanitizers, the enemy must use its own actions, and
// the state hash must be the one recorded for the type in golden/roster_<type id>.txt. A type
// without a recorded hash fails until it is recorded: AMBRELLE_UPDATE_GOLDEN=1 writes them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/actions/common_actions.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/fighters/fighter_type_rows.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace {

constexpr int kSteps = 3000;
constexpr int kHeroine = 1;

// Summoned types fight bound to their summoner, which stands out of the way as a dummy. The
// option ring strikes only at targets above or below it, so in this run its own action may be its
// launch alone (action 0, which it is made in and runs to its end).
struct Summoned {
    int type, summoner, ownAction;
};
constexpr Summoned kSummoned[] = {{18, 17, 0}};

std::filesystem::path recordPath(int typeId) {
    return std::filesystem::path(AMBRELLE_SOURCE_DIR) / "tests/game/enemies/golden" /
           ("roster_" + std::to_string(typeId) + ".txt");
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
    heroine.ai.aiTarget = enemy.handle;
    enemy.ai.aiTarget = heroine.handle;
    heroine.ai.aggressiveness = enemy.ai.aggressiveness = 1;
    h.run(kSteps);
    const std::vector<int> actions = h.actions(1);
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [&](int a) {
        return a >= 65 || a == ownAction;
    })) << ::testing::PrintToString(actions);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint64_t step : h.hashes()) hash = (hash ^ step) * 0x100000001b3ull;
    return hash;
}

std::string hex(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

class EnemyRoster : public MemoryEffectTextures, public ::testing::Test {};

TEST_F(EnemyRoster, EveryEnemyFightsAComputerHeroine) {
    const bool record =
        std::getenv("AMBRELLE_UPDATE_GOLDEN") && *std::getenv("AMBRELLE_UPDATE_GOLDEN") == '1';
    for (const LCharaTypeRow& row : enemyTypeRows()) {
        if (onlyStands(row)) continue;
        SCOPED_TRACE(row.asset);
        const std::string hash = hex(fightHash(row.id));
        if (record) {
            std::ofstream(recordPath(row.id)) << hash << "\n";
            continue;
        }
        std::ifstream in(recordPath(row.id));
        std::string recorded;
        in >> recorded;
        EXPECT_EQ(recorded, hash) << "type " << row.id << ": no or another recorded hash in "
                                  << recordPath(row.id) << " (AMBRELLE_UPDATE_GOLDEN=1 records it)";
    }
}

}  // namespace
