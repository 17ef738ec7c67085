// Angles of vectors and of the pad's arrows, shared by the action code, shots and effects.
// Angles are radians in 0..2 pi unless said otherwise; results are fixed bit for bit (binary32
// wrappers of the double-precision runtime). Pure; any thread.
#pragma once

#include "engine/core/input/key_bits.h"

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;
inline constexpr float kDegree = kPi / 180;
// What directionBitsToAngle answers when no single direction is held.
inline constexpr float kNoDirection = -kTwoPi;

struct LAngles {
    float yaw = 0, pitch = 0;
};

float sinOf(float x);
// atan2(b, a) brought into 0..2 pi.
float angleOfVector(float a, float b);
// yaw = atan2(z, x) and pitch = atan2 of the height over the horizontal length, both 0..2 pi.
LAngles vectorToAngles(float x, float y, float z);
// Turns (x, z) by the angle (first brought into 0..2 pi).
void rotateXZ(float& x, float& z, float angle);
// Adds 2 pi while negative and subtracts the limit while above it.
float wrapAngle(float angle, float limit = kTwoPi);
// A difference of angles brought into -pi..pi.
float wrapSignedAngle(float angle);
// The eight directions of the arrows (right 0, counter-clockwise); kNoDirection for none or for
// opposite arrows held together.
float directionBitsToAngle(KeyBits keys);
