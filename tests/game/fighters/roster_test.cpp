// Every fighter type the registry rows hold, started in the fight harness by its id, fights a
// computer-driven copy of itself for 3,000 steps under a fixed seed: the run must stay clean under
// the sanitizers and give the hash recorded for the type (support/roster_fight.h). And every
// computer fighter, under the fixed seed, goes for a dummy in front of it and hurts it.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/fighters/fighter_type_rows.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"
#include "support/roster_fight.h"

namespace {

class FighterRoster : public MemoryEffectTextures, public ::testing::Test {};

TEST_F(FighterRoster, EveryFighterFightsItsComputerCopy) {
    ASSERT_FALSE(fighterTypeRows().empty());
    for (const LCharaTypeRow& row : fighterTypeRows()) {
        SCOPED_TRACE(row.asset);
        expectRecordedHash(
            std::filesystem::path(AMBRELLE_SOURCE_DIR) / "tests/game/fighters/golden", row.id,
            selfFightHash(fighterTypeRows(), row.id));
    }
}

TEST_F(FighterRoster, EveryComputerFighterHurtsADummy) {
    for (const LCharaTypeRow& row : fighterTypeRows()) {
        SCOPED_TRACE(row.asset);
        FightHarness h(fighterTypeRows());
        const auto [dummy, cpu] = h.computerAgainstDummy(row.id, 0, row.id, 1.2f, 0);
        cpu.maxMp = cpu.mp = 300;
        h.run(300);
        EXPECT_GT(h.actions(1).size(), 2u) << ::testing::PrintToString(h.actions(1));
        EXPECT_LT(dummy.hp, dummy.maxHp);
    }
}

}  // namespace
