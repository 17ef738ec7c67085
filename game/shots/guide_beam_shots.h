// The guide beam, the flame wall it leaves and the flame bursts the wall sets. The beam runs from
// a point beside its owner down to the ground, its far end sweeping along x by a step each step;
// it hurts nobody. When its sweep is complete it starts a flame wall over the swept ground, which
// after a delay sets a flame burst every third step, half a unit further each time. A burst
// widens, rises, holds, shrinks and burns what stands in it, again every 20 steps. The beam reads
// its owner each step and ends without a wall once the owner is gone. Ground heights come from
// shotGroundHeight. Main thread only, from the fixed step.
//
//   ObjectHandle beam = 0;
//   spawnGuideBeamShot(&beam, 8, 2.0f * facing, me.handle, 0, 1.3f, z, 2.5f * facing,
//                      9.0f * facing, 0.5f * facing, 1.0f);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

// The near end stands (xOffset, yOffset) from the owner; the far end starts startExtent along x
// from it and moves by step (at least 0.005 either way) a step until it reaches finalExtent. The
// wall then covers finalExtent - startExtent from where the sweep began, with bursts of size
// size and the damage given. Out holds 0 when the object limit or a missing laser picture
// refused the beam.
void spawnGuideBeamShot(ObjectHandle* out, std::int16_t damage, float xOffset, ObjectHandle owner,
                        ObjectHandle target, float yOffset, float z, float startExtent,
                        float finalExtent, float step, float size);
// Waits delay steps, then sets bursts from x along the signed length (one at x for length 0)
// until the next one would pass the length or leave the field.
void spawnFlameWallShot(std::int16_t delay, float x, float y, float z, ObjectHandle owner,
                        float length, float size, std::int16_t damage);
// One burst standing on the ground at x, z (under the anchor when it is a character); y places it
// only until its first step, and the unused value is not read. The damage is scaled by a character
// owner's Mind. Plays the middle explosion sound from size 2, the large one below.
void spawnFlameShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                    ObjectHandle anchor, float y, float z, float unused, float size);
