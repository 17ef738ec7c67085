// The roster fights: every registered type fights under a fixed seed for a fixed number of steps,
// and the folded state hash of the run must be the one recorded for the type in
// golden/roster_<type id>.txt beside the test. A type without a recorded hash fails until it is
// recorded: AMBRELLE_UPDATE_GOLDEN=1 writes the hashes instead of checking them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "game/actions/chara_type_registry.h"

inline constexpr int kRosterSteps = 3000;

// The player (slot 0, a seeded random pad) against a computer-driven copy of the type, each aimed
// at the other; both must have used their own actions. The run's hash.
std::uint64_t selfFightHash(std::span<const LCharaTypeRow> rows, int typeId);

// Checks the hash against the type's record in the folder (or records it).
void expectRecordedHash(const std::filesystem::path& folder, int typeId, std::uint64_t hash);
