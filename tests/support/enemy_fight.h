// The fixture of the enemy types' tests that spawn their characters as they go: the fight harness
// over the enemy rows with the clips the test's moves need, and the effect textures their shots
// use (made first, dropped last). Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/enemies/enemy_type_rows.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

class EnemyFight : public MemoryEffectTextures, public ::testing::Test {
protected:
    explicit EnemyFight(std::vector<FightClip> clips) : h(enemyTypeRows(), std::move(clips)) {}

    // A character of the type in the pad slot at x, with MP to spare for any move (999 at most).
    LCharacter& spawnAt(int type, float x = 0, std::uint8_t slot = 0) {
        LCharacter& c = h.spawn(type, slot, 1, x, 1, false);
        c.maxMp = 999;
        return c;
    }

    FightHarness h;
};
