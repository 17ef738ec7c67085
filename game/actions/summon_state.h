// What the common actions and the stage read of a summoning boss and its rings: the boss (type
// 17) keeps its phase and its count of living summoned rings (type 18) in its two per-type bytes;
// a ring's owner handle names its summoner. The boss's action set writes the phase every step and
// raises the count; a ring that leaves the world (defeated, vanished by an event, removed by the
// stage) lowers it. Plain reads and writes of the character; main thread only.
#pragma once

#include <cstdint>

#include "game/objects/character.h"

inline constexpr std::uint16_t kSummonerTypeId = 17, kSummonedRingTypeId = 18;
inline constexpr int kSummonerPhaseByte = 0, kSummonCountByte = 1;

// The boss's phase: 0 at full strength, 1 wounded, 2 its final phase.
inline std::uint8_t summonerPhase(const LCharacter& c) {
    return c.typeWork.bytes[kSummonerPhaseByte];
}
inline void setSummonerPhase(LCharacter& c, std::uint8_t phase) {
    c.typeWork.bytes[kSummonerPhaseByte] = phase;
}
inline std::uint8_t summonCount(const LCharacter& c) {
    return c.typeWork.bytes[kSummonCountByte];
}
inline void raiseSummonCount(LCharacter& c) {
    ++c.typeWork.bytes[kSummonCountByte];
}
// A ring that left frees its place; the count never wraps below 0.
inline void lowerSummonCount(LCharacter& c) {
    if (c.typeWork.bytes[kSummonCountByte] > 0) --c.typeWork.bytes[kSummonCountByte];
}
