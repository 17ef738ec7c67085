// The flare spawners: glowing sprite shots that home on a character or a point. Homing, curving
// and streak flares and flare shards hurt with their own damage and burst where they end; the
// carrier flares touch with a harmless entry and leave their payload (a blue or red explosion,
// nine explosions, a ring of sixteen shards, a puff of dust) where they end; a flare stream rides
// on its caster and sends one small flare a step along a fixed direction. Every flare runs out of
// range silently (the cluster flare bursts instead) and ends where a hit, the field's edge or a
// stage block stops it, leaving its payload once per step however many reasons arrive together.
//
// As every spawner (shot_spawners.h): the launch sound plays first, out gets the new handle (0
// when the object limit or a missing texture refused it), positions are world positions,
// directions need not be unit length, and team and damage follow a live character owner's team
// and Mind unless a kind says otherwise. Main thread only, from the fixed step.
//
//   ObjectHandle flare = 0;
//   spawnHomingFlareShot(&flare, 50, x + 1.2f, me.handle, me.lockOnTarget, y + 1.8f, z, 1, -1, 0,
//                        0.2f, 15.0f, 1.0f);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

// The homing flare: a red flare homing on target's body centre, bursting where it ends.
void spawnHomingFlareShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                          ObjectHandle target, float y, float z, float dx, float dy, float dz,
                          float topSpeed, float range, float size);
// The curving flare: a homing flare of base damage 50 that also drifts across its heading; dy is
// the starting side speed, whose size grows by a tenth a step up to 0.1.
void spawnCurvingFlareShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                           float y, float z, float dx, float dy, float dz, float topSpeed,
                           float range, float size);
// The streak flare: a pulsing orange flare that homes on target's body centre (or the point while
// target is gone) until it first reaches it, keeping to the aim's lane once it is in it.
void spawnStreakFlareShot(ObjectHandle* out, std::int16_t damage, float pointX, ObjectHandle owner,
                          ObjectHandle target, float pointY, float pointZ, float x, float y,
                          float z, float dx, float dy, float dz, float topSpeed, float range,
                          float size);
// The flare shard: homes on the point until it reaches it, hurts only from its 30th step alive,
// and leaves a flame burst where it ends.
void spawnFlareShardShot(ObjectHandle* out, std::int16_t damage, float pointX, float pointY,
                         ObjectHandle owner, float pointZ, float x, float y, float z, float dx,
                         float dy, float dz, float topSpeed, float range, float size);

// The carrier flares. Each homes on target, starting at a tenth of topSpeed; only its payload
// hurts, and the payload applies the owner's Mind to the damage the carrier passes on.
// The blue flare leaves a blue explosion of damage.
void spawnBlueFlareShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                        ObjectHandle target, float y, float z, float dx, float dy, float dz,
                        float topSpeed, float range, float size);
// The pale flare hurts by 10 itself and leaves a puff of dust.
void spawnPaleFlareShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                        float y, float z, float dx, float dy, float dz, float topSpeed, float range,
                        float size);
// The exploding flare leaves a red explosion of damage 100.
void spawnExplodingFlareShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                             float y, float z, float dx, float dy, float dz, float topSpeed,
                             float range, float size);
// The multi-exploding flare leaves nine red explosions of damage 200: one where it ends and
// eight on a ring of radius 5 around it.
void spawnMultiExplodingFlareShot(ObjectHandle* out, float x, ObjectHandle owner,
                                  ObjectHandle target, float y, float z, float dx, float dy,
                                  float dz, float topSpeed, float range, float size);
// The cluster flare flies to the point and bursts into sixteen flare shards of damage that fall
// on a ring of radius 5 ten units below: where it reaches the point, where its range runs out,
// where it is stopped, or when its owner presses button A.
void spawnClusterFlareShot(ObjectHandle* out, std::int16_t damage, float pointX, float pointY,
                           ObjectHandle owner, float pointZ, float x, float y, float z, float dx,
                           float dy, float dz, float topSpeed, float range, float size);

// The flare stream: an emitter riding on owner at the offset (a stage position without a
// character owner) that sends count small flares, one a step, along the direction to target's
// body centre as it was at launch (or along (dx, dy, dz) without one); each flies range units
// with the emitter. The stream stops when its owner is gone or carries the stream-stop flag
// (kMoveStreamStop), which the spawner clears on a character owner. colour is packed red in the top
// byte, then green, blue and alpha. Plays the short beam sound for counts up to 120, else the long
// one.
void spawnFlareStreamEmitter(ObjectHandle* out, std::int16_t damage, float offsetX,
                             ObjectHandle owner, ObjectHandle target, float offsetY, float offsetZ,
                             float dx, float dy, float dz, float range, float size,
                             std::int16_t count, std::uint32_t colour);
// One small flare of a stream, moving by (vx, vy, vz) a step with its emitter for life steps;
// made by the emitter.
void spawnFlareStreamParticle(ObjectHandle* out, std::int16_t damage, float vx, float vy,
                              ObjectHandle emitter, float vz, float scale, std::int16_t life,
                              std::uint32_t colour);
