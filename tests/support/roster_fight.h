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
// Hit points of both sides: a side that is kept flinching by a string of hits outlives it and
// fights on, so each side's own actions show whoever lands the first string.
inline constexpr std::int16_t kRosterHp = 30000;

class LCharacter;

// Gives the character the roster fights' hit points.
void toughen(LCharacter& c);

// The player (slot 0, a seeded random pad) against a computer-driven copy of the type, each aimed
// at the other; both must have used their own actions. The run's hash.
std::uint64_t selfFightHash(std::span<const LCharaTypeRow> rows, int typeId);

// Checks the hash against the type's record in the folder (or records it).
void expectRecordedHash(const std::filesystem::path& folder, int typeId, std::uint64_t hash);
