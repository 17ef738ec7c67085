// Moving and turning toward a point, and the gravity of a weight: small numeric steps shared by
// the action code, shots and effects. Pure; any thread.
#pragma once

#include "game/objects/vec3.h"

// min(0.1, (weight + 450) x 0.0036 / 500).
float gravityFromWeight(float weight);

// Moves point toward target: by the whole distance, or by its share 1/divisor when divisor > 1,
// and at most maxStep when maxStep is above 0.00001. True (and nothing moves) once the point is
// within radius of the target.
bool moveTowardPoint(LVec3& point, float divisor, float maxStep, float radius, const LVec3& target);

// Turns pitch and yaw toward the direction from point to target: each difference, taken the
// short way round, times min(rate, 1) and at most maxStep.
void turnTowardPoint(float& pitch, float& yaw, float rate, float maxStep, const LVec3& target,
                     const LVec3& point);
