#include "game/objects/angle_ops.h"

#include <cmath>

#include "engine/core/util/float_math.h"

namespace {

// Far outside the angles the game makes; brought near 0..2 pi in one step so that the loops
// below stay short (and end for infinities, which become NaN).
constexpr float kLargeAngle = 1024 * kTwoPi;

float reduceLarge(float angle) {
    if (std::fabs(angle) < kLargeAngle) return angle;
    if (!std::isfinite(angle)) return 0;
    return float(std::fmod(double(angle), double(kTwoPi)));
}

}  // namespace

float sinOf(float x) {
    return sinFloat(x);
}

float angleOfVector(float a, float b) {
    const float angle = atan2Float(b, a);
    return angle < 0 ? angle + kTwoPi : angle;
}

LAngles vectorToAngles(float x, float y, float z) {
    LAngles out;
    out.yaw = angleOfVector(x, z);
    const float horizontal = x * cosFloat(-out.yaw) - z * sinOf(-out.yaw);
    out.pitch = angleOfVector(horizontal, y);
    return out;
}

void rotateXZ(float& x, float& z, float angle) {
    const float a = wrapAngle(angle);
    const float c = cosFloat(a), s = sinOf(a);
    const float oldX = x;
    x = oldX * c - z * s;
    z = z * c + oldX * s;
}

float wrapAngle(float angle, float limit) {
    angle = reduceLarge(angle);
    if (!(limit > 0)) return angle;
    while (angle < 0) angle += kTwoPi;
    while (angle > limit) angle -= limit;
    return angle;
}

float wrapSignedAngle(float angle) {
    angle = reduceLarge(angle);
    while (angle > kPi) angle -= kTwoPi;
    while (angle < -kPi) angle += kTwoPi;
    return angle;
}

float directionBitsToAngle(KeyBits keys) {
    switch (keys & (KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT)) {
        case KEY_RIGHT:
            return 0;
        case KEY_UP | KEY_RIGHT:
            return kPi / 4;
        case KEY_UP:
            return kPi / 2;
        case KEY_UP | KEY_LEFT:
            return 3 * kPi / 4;
        case KEY_LEFT:
            return kPi;
        case KEY_DOWN | KEY_LEFT:
            return 5 * kPi / 4;
        case KEY_DOWN:
            return 3 * kPi / 2;
        case KEY_DOWN | KEY_RIGHT:
            return 7 * kPi / 4;
        default:
            return kNoDirection;
    }
}
