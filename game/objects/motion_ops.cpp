/*
 * Eases a position or a pair of angles one step toward a goal: the remaining difference is scaled
 * first and capped second. The results are written through the reference arguments and nothing is
 * kept between calls.
 */
#include "game/objects/motion_ops.h"

#include <algorithm>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"

namespace {

// Distances this close to the radius count as arrived.
constexpr float kArrivalSlack = 0.0001171875f;

float lengthOf(float x, float y, float z) {
    return sqrtFloat(x * x + y * y + z * z);
}

float turnStep(float angle, float wanted, float rate, float maxStep) {
    // The wrap picks the short way round. With rate 0.5 and maxStep 0.1, a difference of 0.6
    // becomes 0.3 and is then held to 0.1.
    float difference = wrapSignedAngle(angle - wanted) * std::min(rate, 1.0f);
    difference = std::clamp(difference, -maxStep, maxStep);
    return angle - difference;
}

}  // namespace

float gravityFromWeight(float weight) {
    // A weight of 50 gives 0.0036; the cap takes over from about 13439.
    return std::min(0.1f, (weight + 450) * 0.0036f / 500);
}

bool moveTowardPoint(LVec3& point, float divisor, float maxStep, float radius,
                     const LVec3& target) {
    float dx = target.x - point.x, dy = target.y - point.y, dz = target.z - point.z;
    // Tested before moving, so the step that lands on the target still returns false and the next
    // call reports the arrival.
    if (lengthOf(dx, dy, dz) <= radius + kArrivalSlack) return true;
    if (divisor > 1) {
        dx /= divisor;
        dy /= divisor;
        dz /= divisor;
    }
    const float length = lengthOf(dx, dy, dz);
    if (maxStep > 0.00001f && maxStep < length) {
        const float shrink = maxStep / length;
        dx *= shrink;
        dy *= shrink;
        dz *= shrink;
    }
    point.x += dx;
    point.y += dy;
    point.z += dz;
    return false;
}

void turnTowardPoint(float& pitch, float& yaw, float rate, float maxStep, const LVec3& target,
                     const LVec3& point) {
    const LAngles wanted =
        vectorToAngles(target.x - point.x, target.y - point.y, target.z - point.z);
    // Written as a negation so that NaN becomes 0 too; std::clamp needs its lower bound not above
    // its upper one.
    if (!(maxStep >= 0)) maxStep = 0;
    pitch = turnStep(pitch, wanted.pitch, rate, maxStep);
    yaw = turnStep(yaw, wanted.yaw, rate, maxStep);
}
