// Every fighter type the registry rows hold, started in the fight harness by its id, fights a
// computer-driven copy of itself for 3,000 steps under a fixed seed: the run must stay clean under
// the sanitizers and give the same state hash as the one recorded for the type in
// golden/roster_<type id>.txt. A type without a recorded hash fails until it is recorded:
// AMBRELLE_UPDATE_GOLDEN=1 writes the hashes of every registered type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/fighters/fighter_type_rows.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace {

constexpr int kSteps = 3000;

std::filesystem::path recordPath(int typeId) {
    return std::filesystem::path(AMBRELLE_SOURCE_DIR) / "tests/game/fighters/golden" /
           ("roster_" + std::to_string(typeId) + ".txt");
}

bool usesTypeActions(const std::vector<int>& actions) {
    return std::count_if(actions.begin(), actions.end(), [](int a) { return a >= 65; }) >= 3;
}

// The player (slot 0) presses a seeded random pad; the copy is driven by its think, each aimed
// at the other. Both must have used their own actions.
std::uint64_t fightHash(int typeId) {
    FightHarness h(fighterTypeRows());
    LCharacter& player = h.spawn(typeId, 0, 1, -1.5f, 1, false);
    LCharacter& copy = h.spawn(typeId, 5, 2, 1.5f, 1, true);
    player.ai.aiTarget = copy.handle;
    copy.ai.aiTarget = player.handle;
    copy.ai.aggressiveness = 1;
    h.randomPad(0, std::uint32_t(typeId) * 7919u + 1u, kSteps);
    h.run(kSteps);
    EXPECT_TRUE(usesTypeActions(h.actions(0))) << ::testing::PrintToString(h.actions(0));
    EXPECT_TRUE(usesTypeActions(h.actions(1))) << ::testing::PrintToString(h.actions(1));
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint64_t step : h.hashes()) hash = (hash ^ step) * 0x100000001b3ull;
    return hash;
}

std::string hex(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

class FighterRoster : public MemoryEffectTextures, public ::testing::Test {};

TEST_F(FighterRoster, EveryFighterFightsItsComputerCopy) {
    const bool record =
        std::getenv("AMBRELLE_UPDATE_GOLDEN") && *std::getenv("AMBRELLE_UPDATE_GOLDEN") == '1';
    ASSERT_FALSE(fighterTypeRows().empty());
    for (const LCharaTypeRow& row : fighterTypeRows()) {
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
