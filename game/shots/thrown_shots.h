// The shots enemies throw without steering: the straight and the arcing poison blob, the
// kobold's rolling bomb, its ambush strike and its buried bomb. Positions are world positions
// unless a spawner says otherwise, velocities units per step; handles and the owner rule are as
// in shot_spawners.h, with the damage taken from the owner's Attack. Main thread only, from the
// fixed step.
//
//   ObjectHandle blob = 0;
//   spawnRapDokuShot(&blob, x + 2, me.handle, 0, y + 0.5f, z, 0.05f, 0.08f, 0, 2);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

// A poison blob flying straight at (vx, vy, vz) until it has passed range along x (a zero vx
// counts as thrown to the right); it vanishes there or at the field's edge, and splashes on a hit.
// Damage (Attack x 5 + 15) / 2 on the owner's team, else 20 on team 9. target and unused are
// not read.
void spawnDokuShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target, float y,
                   float z, float vx, float vy, float vz, float unused, float range, float size);
// The kobold's rolling bomb: flies as the straight blob and explodes on a hit or at the end of
// its range; it vanishes at the field's edge.
void spawnKobombShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target, float y,
                     float z, float vx, float vy, float vz, float unused, float range, float size);
// A poison blob falling under its own gravity (never faster than 0.24 a step; its x speed fades
// once it falls at its limit); it vanishes 0.2 below the ground or at the field's edge and
// splashes on a hit. Damage as the straight blob. target and vz are not read.
void spawnRapDokuShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target, float y,
                      float z, float vx, float vy, float vz, float size);
// The ambush strike: sits on a live target character's body centre (else flies at (vx, vy, vz))
// and ends once |x| reaches |x| + |extraRange| of its launch, once it is 3 from the ground's
// level on a target, on a hit or at the field's edge. Its box carries no damage; its end hurts with
// the damage scaled by the owner's Attack half of the time and raises dust the other half.
void spawnMudandouShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                       ObjectHandle target, float y, float z, float vx, float vy, float vz,
                       float extraRange, float size);
// The buried bomb: placed 1 below the ground under a live target character, else at (x, z) from a
// live owner character, else at (x, z); it rises shaking and smoking, flashes at step 110 and
// explodes at step 120 (a red explosion of damage 140, radius 3) with a screen shake. Owner's team
// or team 6; it hurts only by its explosion.
void spawnKoboldBigBombShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                            float z, float size);
