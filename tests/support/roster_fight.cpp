/*
 * Pits a type against a copy of itself and turns the run into one hash, which is then compared
 * with a text file per type or written to it. The seed comes from the type id alone, so the same
 * type gets the same pad input in each run. The fight also has to show both sides using their own
 * actions.
 */
#include "support/roster_fight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/fight_harness.h"

namespace {

// Counts entries, not distinct ids: {65, 65, 70} passes, {10, 64, 65} does not.
bool usesTypeActions(const std::vector<int>& actions) {
    return std::count_if(actions.begin(), actions.end(), [](int a) { return a >= 65; }) >= 3;
}

}  // namespace

void toughen(LCharacter& c) {
    c.maxHp = c.hp = c.lowerHp = kRosterHp;
}

std::uint64_t selfFightHash(std::span<const LCharaTypeRow> rows, int typeId) {
    FightHarness h(rows);
    LCharacter& player = h.spawn(typeId, 0, 1, -1.5f, 1, false);
    LCharacter& copy = h.spawn(typeId, 5, 2, 1.5f, 1, true);
    toughen(player);
    toughen(copy);
    // Each side needs the other's handle, so aiming waits until both are spawned.
    player.ai.aiTarget = copy.handle;
    copy.ai.aiTarget = player.handle;
    copy.ai.aggressiveness = 1;
    // Type 2 gives seed 15839; the added 1 keeps type 0 from seeding with zero.
    h.randomPad(0, std::uint32_t(typeId) * 7919u + 1u, kRosterSteps);
    h.run(kRosterSteps);
    const std::string both = ::testing::PrintToString(h.actions(0)) + " against " +
                             ::testing::PrintToString(h.actions(1));
    EXPECT_TRUE(usesTypeActions(h.actions(0))) << both;
    EXPECT_TRUE(usesTypeActions(h.actions(1))) << both;
    return h.runHash();
}

void expectRecordedHash(const std::filesystem::path& folder, int typeId, std::uint64_t hash) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    const std::filesystem::path path = folder / ("roster_" + std::to_string(typeId) + ".txt");
    const char* update = std::getenv("AMBRELLE_UPDATE_GOLDEN");
    if (update && *update == '1') {
        std::filesystem::create_directories(folder);
        std::ofstream(path) << text << "\n";
        return;
    }
    std::ifstream in(path);
    std::string recorded;
    in >> recorded;
    // A missing file leaves `recorded` empty, which can't equal the 16 digits, so the check fails.
    EXPECT_EQ(recorded, text) << "type " << typeId << ": no or another recorded hash in " << path
                              << " (AMBRELLE_UPDATE_GOLDEN=1 records it)";
}
