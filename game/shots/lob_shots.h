// The lobbed shots: bombs, the kobold's bomb, a thrown rock and a poison lob, thrown on a
// 50-degree arc (lob_launch.h) from (x, y, z) toward a live target character's feet, or along
// (dx, dy, dz) when there is none. (x, y, z) is an offset from a live character owner, else a world
// position. Each falls by the lobs' gravity, spins as it flies and ends where it lands (the
// bombs first roll for 61 steps), on a hit, at a stage block or at the field's edge. Handles and
// the owner rule are as in shot_spawners.h. Main thread only, from the fixed step.
//
//   ObjectHandle bomb = 0;
//   spawnMiniBombShot(&bomb, 2, 0.3f, me.handle, me.lockOnTarget, 1.0f, 0, 2, 0, 0, 1.5f, 40);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

// The small bomb: tinted and ended by its attribute (4 a blue explosion carrying the bomb's
// damage, 7 green splashes only, others a red explosion of damage 50), on the thrower's team with
// the damage scaled by its Mind (team 4 and the damage as given without a character owner).
void spawnMiniBombShot(ObjectHandle* out, std::uint16_t attribute, float x, ObjectHandle owner,
                       ObjectHandle target, float y, float z, float dx, float dy, float dz,
                       float size, std::int16_t damage);
// The large bomb: as the small one with base damage 100, but always on team 6, whoever throws it.
void spawnBigBombShot(ObjectHandle* out, std::uint16_t attribute, float x, ObjectHandle owner,
                      ObjectHandle target, float y, float z, float dx, float dy, float dz,
                      float size);
// The kobold's lobbed bomb: a red explosion where it comes down (base damage 35, team 9).
void spawnRapKobombShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                        float y, float z, float dx, float dy, float dz, float size);
// A thrown rock that shatters where it comes down (base damage 35, team 4); aims 1.0 past a live
// target. Plays the ogre's shout first.
void spawnRockThrowShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                        float y, float z, float dx, float dy, float dz, float size);
// A poison lob that falls through the ground and splashes 0.2 below it (base damage 20, team 4);
// aims 1.3 past a live target. Plays the ogre's shout first.
void spawnDokuHomingShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                         float y, float z, float dx, float dy, float dz, float size);
