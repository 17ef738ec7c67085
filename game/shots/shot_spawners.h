// The shot spawners: the only way the game launches shots. Each plays its launch sound first
// (where the kind has one, so it plays even when no shot can be made), creates the shot, fills
// it and writes the new handle through out (0 when the object limit or a missing texture refused
// it). Callers keep handles, never pointers, and may pass one slot to several calls. Positions
// are world positions; a direction gives the start heading and need not be unit length (a zero
// one heads along +x). Team and damage follow the owner: with a live character owner the shot
// takes the owner's current team and the damage scaled by the owner's stat (Mind or Attack) as
// (stat + 3) / 8, kept within the 16-bit range; without one the kind's own team and the damage
// as given. Speeds are world units per step, ranges world units. Main thread only, from the
// fixed step.
//
//   ObjectHandle flare = 0;
//   spawnPowerFlareShot(&flare, x + 0.2f, me.handle, me.lockOnTarget, y + 1.2f, z, 3, 0, 0, 2.0f,
//                       15.0f, 3.0f);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

// The red explosion: an animated blast that hurts everything in its radius once while its
// animation plays, drifting along the direction (homing on target while it resolves) from a
// fifth of topSpeed up to topSpeed. Leaves dark smoke at its start even when refused; plays the
// middle explosion sound when playSound is set. To make one stand still pass a zero direction,
// topSpeed 1/600 and range 0.1.
void spawnExplosionShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                        ObjectHandle target, float y, float z, float dx, float dy, float dz,
                        float topSpeed, float range, float radius, bool playSound);
// The blue explosion: the same flight for 60 steps, with the spark sound always.
void spawnBlueExplosionShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                            ObjectHandle target, float y, float z, float dx, float dy, float dz,
                            float topSpeed, float range, float radius);

// The power flare: a red homing flare of base damage 50 that fades by 5 a step (to no less than
// 5), knocks far and bursts where it hits or leaves the field.
void spawnPowerFlareShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                         float y, float z, float dx, float dy, float dz, float topSpeed,
                         float range, float size);
// The thrown kunai: a homing blade scaled by the owner's Attack.
void spawnKunaiShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                    ObjectHandle target, float y, float z, float dx, float dy, float dz,
                    float topSpeed, float range, float size);
// The ink blob: a homing black cloud that drifts sideways, swells and darkens as it flies.
void spawnIkaSumiShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                      ObjectHandle target, float y, float z, float dx, float dy, float dz,
                      float topSpeed, float range, float size);
// The rising kunai: a spinning blade circling 1.5 from its owner (2 above the owner's feet),
// starting at startAngle degrees (0 along +x, 90 up) and turning 5 degrees a step, clockwise when
// clockwise is set. It lives while the owner stays in the throwing actions (79, 132, 221, 222)
// and ends when the owner leaves them or is gone.
void spawnShouryuKunaiShot(ObjectHandle* out, std::int16_t damage, float x, float y,
                           ObjectHandle owner, float z, float startAngle, float size,
                           std::uint8_t clockwise);
