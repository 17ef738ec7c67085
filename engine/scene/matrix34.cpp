#include "engine/scene/matrix34.h"

#include <cmath>
#include <numbers>

#include "engine/scene/scene_math_local.h"

void RMatrix34::setIdentity() {
    m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
}

// Each element is computed from the double-precision sines and cosines and rounded once, so
// angles read back by eulerAngles come out as the floats they were built from more often.
void RMatrix34::setRotationOnly(const RVec3& angles) {
    const double sx = std::sin(double(angles.x)), cx = std::cos(double(angles.x));
    const double sy = std::sin(double(angles.y)), cy = std::cos(double(angles.y));
    const double sz = std::sin(double(angles.z)), cz = std::cos(double(angles.z));
    m[0] = float(cz * cy + sz * sx * sy);
    m[1] = float(cz * sx * sy - sz * cy);
    m[2] = float(sy * cx);
    m[4] = float(sz * cx);
    m[5] = float(cz * cx);
    m[6] = float(-sx);
    m[8] = float(sz * sx * cy - cz * sy);
    m[9] = float(cz * sx * cy + sz * sy);
    m[10] = float(cy * cx);
}

void RMatrix34::setRotation(const RVec3& angles) {
    setRotationOnly(angles);
    setTranslation({});
}

RMatrix34 rotationMatrix(const RVec3& angles) {
    RMatrix34 r;
    r.setRotation(angles);
    return r;
}

void RMatrix34::setLookAt(const RVec3& eye, const RVec3& target, const RVec3& up) {
    RVec3 z = eye - target;
    normalize(z);
    RVec3 x = cross(up, z);
    normalize(x);
    const RVec3 y = cross(z, x);
    m = {x.x, x.y, x.z, -dot(x, eye), y.x, y.y, y.z, -dot(y, eye), z.x, z.y, z.z, -dot(z, eye)};
}

void RMatrix34::multiply(const RMatrix34& a, const RMatrix34& b) {
    std::array<float, 12> r;
    for (int row = 0; row < 3; ++row) {
        const float* ar = &a.m[row * 4];
        for (int c = 0; c < 4; ++c) {
            r[row * 4 + c] = ar[0] * b.m[c] + ar[1] * b.m[4 + c] + ar[2] * b.m[8 + c];
        }
        r[row * 4 + 3] += ar[3];
    }
    m = r;
}

void RMatrix34::invert(const RMatrix34& s) {
    const float c00 = s[5] * s[10] - s[6] * s[9];
    const float c01 = s[6] * s[8] - s[4] * s[10];
    const float c02 = s[4] * s[9] - s[5] * s[8];
    const float det = s[0] * c00 + s[1] * c01 + s[2] * c02;
    if (det == 0.0f) {
        m.fill(0.0f);
        return;
    }
    std::array<float, 12> r;
    r[0] = c00 / det;
    r[1] = (s[2] * s[9] - s[1] * s[10]) / det;
    r[2] = (s[1] * s[6] - s[2] * s[5]) / det;
    r[4] = c01 / det;
    r[5] = (s[0] * s[10] - s[2] * s[8]) / det;
    r[6] = (s[2] * s[4] - s[0] * s[6]) / det;
    r[8] = c02 / det;
    r[9] = (s[1] * s[8] - s[0] * s[9]) / det;
    r[10] = (s[0] * s[5] - s[1] * s[4]) / det;
    for (int row = 0; row < 3; ++row) {
        const float* rr = &r[row * 4];
        r[row * 4 + 3] = -(rr[0] * s[3] + rr[1] * s[7] + rr[2] * s[11]);
    }
    m = r;
}

float RMatrix34::columnLength(int c) const {
    return std::sqrt(m[c] * m[c] + m[4 + c] * m[4 + c] + m[8 + c] * m[8 + c]);
}

RVec3 RMatrix34::eulerAngles() const {
    const float len = columnLength(2);
    const float a = len != 0.0f ? m[6] / len : m[6];
    constexpr float halfPi = std::numbers::pi_v<float> / 2;
    // With cos x exactly 0 (elements 2 and 10 both 0) atan2 would answer 0 for y and z and lose
    // the turn; only y - z (x = pi/2) or y + z (x = -pi/2) is known then, and the locked forms
    // below recover it.
    const bool locked = m[2] == 0.0f && m[10] == 0.0f && a != 0.0f;
    if (!locked && a >= -1.0f && a <= 1.0f) {
        return {asinFloat(-a), atan2Float(m[2], m[10]), atan2Float(m[4], m[5])};
    }
    if (a < 0.0f) return {halfPi, atan2Float(m[1], m[0]), 0.0f};
    return {-halfPi, atan2Float(-m[1], m[0]), 0.0f};
}
