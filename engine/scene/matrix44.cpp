#include "engine/scene/matrix44.h"

#include <cmath>
#include <utility>

#include "engine/scene/scene_math_local.h"

void RMatrix44::setIdentity() {
    m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void RMatrix44::fromMatrix34(const RMatrix34& source) {
    for (int i = 0; i < 12; ++i) m[i] = source.m[i];
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

void RMatrix44::transpose() {
    for (int r = 0; r < 4; ++r) {
        for (int c = r + 1; c < 4; ++c) std::swap(m[r * 4 + c], m[c * 4 + r]);
    }
}

void RMatrix44::setPerspective(float fovY, float aspect, float near, float far) {
    const float f = 1.0f / tanFloat(fovY / 2.0f);
    m.fill(0.0f);
    m[0] = f / aspect;
    m[5] = f;
    m[10] = -(far + near) / (far - near);
    m[11] = -2.0f * far * near / (far - near);
    m[14] = -1.0f;
}

void RMatrix44::setOrthographic(float left, float right, float bottom, float top, float near,
                                float far) {
    m.fill(0.0f);
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -1.0f / (far - near);
    m[11] = -near / (far - near);
    m[15] = 1.0f;
}

void RMatrix44::multiplyAffine(const RMatrix44& a, const RMatrix34& b) {
    alignas(16) float r[16];
    for (int row = 0; row < 4; ++row) {
        const float* ar = &a.m[row * 4];
        for (int c = 0; c < 4; ++c) {
            r[row * 4 + c] = ar[0] * b.m[c] + ar[1] * b.m[4 + c] + ar[2] * b.m[8 + c];
        }
        r[row * 4 + 3] += ar[3];
    }
    for (int i = 0; i < 16; ++i) m[i] = r[i];
}
