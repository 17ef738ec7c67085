// The bombs that breakable stage props hold: released when the prop breaks, tossed a little, they
// lie on the ground where attacks can hit them and bat them about by their knock-back, and
// explode once they have lived 120 steps (at once when they meet a block or leave the field).
// The attribute gives the tint and the blast: 7 green poison splashes with one poison hit, 4 a
// blue explosion of the bomb's damage, anything else a red explosion of 50. Out, owner and
// target work as in shot_spawners.h; (x, y, z) is an offset from an owner character (else a
// stage position) and (dx, dy, dz) the toss when the target is no character. Main thread only,
// from the fixed step.
//
//   spawnMiniBomb2Shot(nullptr, 2, 0.1f, prop.handle, prop.lockOnTarget, 0.5f, 0, 0.1f, 0, 0,
//                      1.5f);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

// The small bomb: the owner's team and 20 x (Mind + 3) / 8 (team 4 and 20 without one).
void spawnMiniBomb2Shot(ObjectHandle* out, std::uint16_t attribute, float x, ObjectHandle owner,
                        ObjectHandle target, float y, float z, float dx, float dy, float dz,
                        float size);
// The large bomb: always team 6, so it hurts everyone else; 100 x (Mind + 3) / 8 (100 without
// an owner character).
void spawnBigBomb2Shot(ObjectHandle* out, std::uint16_t attribute, float x, ObjectHandle owner,
                       ObjectHandle target, float y, float z, float dx, float dy, float dz,
                       float size);
