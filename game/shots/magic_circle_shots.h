// The magic circles and the lightning they call. A circle is a sprite that opens at a place (or
// under its target character, keeping the height given), turns, does its work and closes again:
// it grows to its size, stays active for its time, shrinks and ends, with a half-size copy
// turning the other way over it every step. The stream circle charges an orb and fires a flare
// stream; the thunder circle calls seventeen pairs of bolts around itself; the yellow and magenta
// circles throw up sparks and hurt whoever stands on them. Each spawner plays the circle sound
// first, so it plays even when no circle can be made. Circles take their owner's current team
// when the owner is a character, else team 9. Main thread only, from the fixed step.
//
//   ObjectHandle circle = 0;
//   spawnYellowMagicCircleShot(&circle, 10, x + 0.5f, me.handle, me.lockOnTarget, y, z, 15);
#pragma once

#include <cstdint>

#include "game/objects/object_handle.h"

// Upright, facing along -x when directionFlag is set; fires a stream of damage (not scaled) in
// the colour (packed: red in the top byte, then green, blue, alpha) 60 steps into its active
// phase, and starts to close 180 steps in.
void spawnStreamMagicCircleShot(ObjectHandle* out, std::uint8_t directionFlag, float x,
                                ObjectHandle owner, ObjectHandle target, float y, float z,
                                std::int16_t damage, std::uint32_t colour);
// Flat and pale blue, 17.5 across; calls a pair of bolts every third step from 60 to 108 steps
// into its active phase, the first on its centre and the rest around its edge, and starts to
// close 200 steps in.
void spawnThunderMagicCircleShot(ObjectHandle* out, float x, ObjectHandle owner,
                                 ObjectHandle target, float y, float z);
// Flat circles of the size given that hurt what stands on them from 30 steps into their active
// phase until 120: the yellow one with the damage scaled by the owner's Mind and hardly any
// knock-back, the magenta one with damage 10 and a knock-back of 0.5.
void spawnYellowMagicCircleShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                                ObjectHandle target, float y, float z, float size);
void spawnMagentaMagicCircleShot(ObjectHandle* out, float x, ObjectHandle owner,
                                 ObjectHandle target, float y, float z, float size);

// A lightning bolt that widens to width over its first steps and narrows over its last ten,
// height tall, moving by (vx, vy, vz) a step for count steps; it hurts what it touches, anew
// every tenth step, with the damage scaled by the owner's Mind. Plays the spark sound first.
void spawnThunderShot(ObjectHandle* out, std::int16_t count, float x, ObjectHandle owner,
                      ObjectHandle target, float y, float z, float vx, float vy, float vz,
                      float width, float height, std::int16_t damage);
