// The sound effect table: one row per sound-effect id, which is also the entry index in the
// common effect bank. Constant data; any thread.
#pragma once

#include <cstdint>
#include <span>

struct LSoundEffectRow {
    const char16_t* id;
    const char16_t* note;
    std::uint32_t volume;  // the low byte is the volume of a play, out of 255
};

inline constexpr int kSoundEffectCount = 263;

// Indexed by id.
std::span<const LSoundEffectRow, kSoundEffectCount> soundEffectTable();
