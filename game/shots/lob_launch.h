// The launch of the lobbed shots: a start point and the velocity of a 50-degree arc toward a live
// target character's feet, or along a given displacement when there is none. The lobbed kinds
// and the stage bombs share it; they fall by kLobGravity a step. Main thread only (it resolves
// the handles).
//
//   const LLobLaunch launch = lobLaunch(owner, target, {x, y, z}, {dx, dy, dz}, 0);
//   s->position = launch.start;
//   s->velocity = launch.velocity;
#pragma once

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

// Units per step per step the lobbed shots fall by.
inline constexpr float kLobGravity = 0.0031795201f;

struct LLobLaunch {
    LVec3 start;     // world position
    LVec3 velocity;  // units per step
};

// The start is the owner's position plus offset when owner resolves to a character, else offset
// itself. The displacement to cover is the target's position minus the start when target
// resolves to a character, lengthened along x by margin (when it reaches 0.5 or more either
// way), else displacement as given.
LLobLaunch lobLaunch(ObjectHandle owner, ObjectHandle target, const LVec3& offset,
                     const LVec3& displacement, float margin);
