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

// Each row of the product is a sum of b's rows weighted by a's row, which the compiler turns
// into four-wide vector arithmetic.
void RMatrix44::multiply(const RMatrix44& a, const RMatrix44& b) {
    alignas(16) float r[16];
    for (int row = 0; row < 4; ++row) {
        const float* ar = &a.m[row * 4];
        for (int c = 0; c < 4; ++c) {
            r[row * 4 + c] =
                ar[0] * b.m[c] + ar[1] * b.m[4 + c] + ar[2] * b.m[8 + c] + ar[3] * b.m[12 + c];
        }
    }
    for (int i = 0; i < 16; ++i) m[i] = r[i];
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

namespace {

// One row of the elimination: the source row's four values and the inverse's four side by side.
struct alignas(32) GaussRow {
    float v[8];
};

}  // namespace

bool RMatrix44::invert(const RMatrix44& source) {
    GaussRow rows[4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            rows[r].v[c] = source.m[r * 4 + c];
            rows[r].v[4 + c] = r == c ? 1.0f : 0.0f;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        float largest = std::fabs(rows[col].v[col]);
        for (int r = col + 1; r < 4; ++r) {
            const float candidate = std::fabs(rows[r].v[col]);
            if (candidate > largest) {
                largest = candidate;
                pivot = r;
            }
        }
        if (rows[pivot].v[col] == 0.0f) return false;
        if (pivot != col) std::swap(rows[pivot], rows[col]);
        GaussRow& p = rows[col];
        const float divisor = p.v[col];
        for (float& x : p.v) x /= divisor;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const float factor = rows[r].v[col];
            for (int c = 0; c < 8; ++c) rows[r].v[c] -= factor * p.v[c];
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m[r * 4 + c] = rows[r].v[4 + c];
    }
    return true;
}
