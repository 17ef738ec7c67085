// The music table: one row per music id; the files are read from the music archive. Constant
// data; any thread.
#pragma once

#include <cstdint>
#include <span>

struct LBgmRow {
    const char16_t* id;
    const char16_t* file;  // null: the id plays nothing
    std::uint32_t volume;  // the low byte is the volume of a play, out of 255
};

inline constexpr int kBgmCount = 36;

// Indexed by id.
std::span<const LBgmRow, kBgmCount> bgmTable();
