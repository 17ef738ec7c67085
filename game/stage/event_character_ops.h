// What event sequences do to a character's placement without an action: facing (16), position
// in centi-units with the depth of a lane (23), facing and position (24, 35), the free-motion
// flags (29, 34) and defeat on the spot (31). Lane indexes past the last lane use the last one.
// Returns false for the other opcodes, which start actions. Main thread only.
#pragma once

#include <cstdint>

#include "game/events/event_sequence.h"

class LCharacter;

// An event word in hundredths as a float.
inline float centi(std::int32_t value) {
    return static_cast<float>(value) / 100.0f;
}

bool runEventPlacementOp(LCharacter& character, int op, const LEventArgs& a);
// The depth of a lane of the stage field; lanes past the last (or below 0) give the nearest.
float eventLaneDepth(std::int32_t lane);
