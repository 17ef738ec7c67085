// The per-action state of a character, named once: which field the action code means by "the
// per-action word", "the second word", the scratch floats, the connect latch, the air counters
// and the per-type handles and bytes. Every action gives the
// 32-bit words its own meaning (a count, a flag, a handle or a float); wordFloat and
// setWordFloat read and write them as floats. Plain data on LCharacter; main thread only.
//
//   c.work.word = 8;                          // the per-action word as a count
//   setWordFloat(c.work.float1, 12.0f);       // the first scratch float
//   if (c.connectLatch == 0 && touched) c.connectLatch = 1;
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "game/objects/object_handle.h"

// The 32-bit work words of the current action. None is cleared by beginAction: the start that
// gives a word a meaning writes it.
struct LActionWork {
    std::int32_t word = 0;    // the per-action word (a count, a variant flag or a charge level)
    std::int32_t word2 = 0;   // the second word; some starts keep the previous animation id here
    std::int32_t float1 = 0;  // two scratch values, floats in the type action sets; the common
    std::int32_t float2 = 0;  // actions also keep a target handle or a tap memory in them
    std::int32_t count = 0;   // common actions: a brake step, bounce count, hold flag or delay
    std::int32_t side = 0;    // common actions: the side while flying, a face flag
    std::int32_t pose = 0;    // common actions: the knock-down pose (1, 3 pose A; 0, 2 pose B)
};

inline float wordFloat(std::int32_t word) {
    return std::bit_cast<float>(word);
}
inline void setWordFloat(std::int32_t& word, float v) {
    word = std::bit_cast<std::int32_t>(v);
}

inline constexpr int kAirCounterCount = 3;
inline constexpr int kTypeHandleCount = 9;
inline constexpr int kTypeByteCount = 2;

// State the type action sets keep across actions (beginAction leaves all of it).
struct LTypeWork {
    std::array<std::int16_t, kAirCounterCount> airCounters{};  // air counters 1, 2, 3 at 0, 1, 2
    std::uint8_t airTypeByte = 0;  // the per-type byte beside the air counters
    std::array<ObjectHandle, kTypeHandleCount> handles{};  // the per-type handle fields
    std::array<std::uint8_t, kTypeByteCount> bytes{};      // the two per-type bytes
};

// statusGuards bit 0: the super armour, set by an update for the step it runs in; the common
// process then skips the damage reaction and clears it.
inline constexpr std::uint8_t kGuardSuperArmour = 0x01;
