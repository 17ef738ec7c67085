// The computer control's working block of a character: its target, its wander area and view
// cone, and the mode it is in. Computer control (game/actions/ai_control.h) owns its meaning;
// the character only keeps it. Plain data; main thread only.
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

// aiFlags bits.
inline constexpr std::uint8_t kAiReflexGuard = 0x04;

struct LAiBlock {
    ObjectHandle aiTarget = 0;                 // pursued, fought or fled from
    float aggressiveness = 0;                  // scales every chance test
    std::int32_t aiPause = 0;                  // pause of the wander and hover steps
    LVec3 homePoint;                           // centre of the wander area
    float rangeX = 0, rangeY = 0, rangeZ = 0;  // full widths of the wander box
    float searchAngle = 0;                     // half-angle of the view cone (radians)
    float searchDistance = 0;                  // reach of the view cone (0: never searches)
    LVec3 goalPoint;                           // the wander goal
    std::int16_t modeTimer = 0, modeAge = 0;
    std::int16_t guardTimer = 0;     // steps left of a reflex guard
    std::int16_t thinkCooldown = 0;  // set by the types' think routines
    std::uint8_t aiMode = 0, aiStep = 0;
    std::uint8_t guardChance = 0;  // percent, before the aggressiveness
    std::uint8_t aiFlags = 0;
};
