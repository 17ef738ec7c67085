// What the frame evaluated last enters into the hit pools: the attack its 20-byte attack record
// describes and the world places of its boxes. Reads the stage world's frame boxes; main thread
// only.
//
//   AttackEntry e = frameAttackEntry(owner, attackId, power);
//   e.centre = frameBoxCentre(box, position);
//   e.half = frameBoxHalf(box, 1.0f);
#pragma once

#include <cstdint>

#include "game/objects/hit_pools.h"
#include "game/objects/object_handle.h"
#include "game/objects/rbox_file.h"
#include "game/objects/vec3.h"

// The attack of the frame's attack record, for owner: its kinds, hit stop, angle (as drawn facing
// right), force and duration, its two powers scaled by (power + 3) / 8. No chip flag, no box.
AttackEntry frameAttackEntry(ObjectHandle owner, std::uint16_t attackId, int power);

// A box's centre at the object's position; its half extents, a zero depth taken as depthWhenZero.
LVec3 frameBoxCentre(const RboxBox& box, const LVec3& position);
LVec3 frameBoxHalf(const RboxBox& box, float depthWhenZero);
