// The 4 x 4 matrix of projections and view-projections. Stored row by row with the column-vector
// convention of RMatrix34; a projection's fourth row produces w. Clip space follows OpenGL
// (visible when -w <= x, y, z <= w). Plain value; any thread may use it.
#pragma once

#include <array>
#include <cmath>
#include <utility>

#include "engine/scene/matrix34.h"
#include "engine/scene/simd4.h"

struct alignas(16) RMatrix44 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
    friend bool operator==(const RMatrix44&, const RMatrix44&) = default;

    void setIdentity();
    // The 12 values of source, then the row (0, 0, 0, 1).
    void fromMatrix34(const RMatrix34& source);
    void transpose();
    // Perspective projection: view z = -near maps to clip z = -w, z = -far to z = w.
    void setPerspective(float fovY, float aspect, float near, float far);
    // Orthographic projection of symmetric bounds (no centring terms); view z = -near..-far maps
    // to depth 0..1.
    void setOrthographic(float left, float right, float bottom, float top, float near, float far);
    // this = a x b; this may be a or b.
    void multiply(const RMatrix44& a, const RMatrix44& b);
    // this = a x b, b taken with its implicit fourth row (0, 0, 0, 1); this may be a.
    void multiplyAffine(const RMatrix44& a, const RMatrix34& b);
    // this = the inverse of source by Gauss-Jordan elimination with partial pivoting. A pivot
    // of exactly 0 answers false and leaves this unchanged. this may be source.
    bool invert(const RMatrix44& source);

    // M (x, y, z, w).
    std::array<float, 4> transform(float x, float y, float z, float w) const {
        return {m[0] * x + m[1] * y + m[2] * z + m[3] * w,
                m[4] * x + m[5] * y + m[6] * z + m[7] * w,
                m[8] * x + m[9] * y + m[10] * z + m[11] * w,
                m[12] * x + m[13] * y + m[14] * z + m[15] * w};
    }
};

// Multiply and invert are inline: they run in per-node and per-frame loops.

// Each row of the product is a sum of b's rows weighted by a's row, four lanes at a time.
inline void RMatrix44::multiply(const RMatrix44& a, const RMatrix44& b) {
    const RFloat4 b0 = loadFloat4(&b.m[0]), b1 = loadFloat4(&b.m[4]);
    const RFloat4 b2 = loadFloat4(&b.m[8]), b3 = loadFloat4(&b.m[12]);
    RFloat4 r[4];
    for (int row = 0; row < 4; ++row) {
        const RFloat4 ar = loadFloat4(&a.m[row * 4]);
        r[row] = laneSplatFloat4<0>(ar) * b0 + laneSplatFloat4<1>(ar) * b1 +
                 laneSplatFloat4<2>(ar) * b2 + laneSplatFloat4<3>(ar) * b3;
    }
    for (int row = 0; row < 4; ++row) storeFloat4(&m[row * 4], r[row]);
}

namespace matrix44_detail {

// Column col of the elimination over rows held as the source half L and the inverse half R.
// Every index is a constant, so the rows stay in registers. The row at or below col with the
// largest absolute value there (the first on a tie) is swapped up as the pivot; the other rows
// subtract the unscaled pivot row times their own factor, so their update does not wait for the
// pivot row's scaling. False for a pivot of exactly 0.
template <int col>
[[gnu::always_inline]] inline bool eliminateColumn(RFloat4 (&L)[4], RFloat4 (&R)[4]) {
    int pivot = col;
    float largest = std::fabs(laneFloat4<col>(L[col]));
    for (int r = col + 1; r < 4; ++r) {
        const float candidate = std::fabs(laneFloat4<col>(L[r]));
        if (candidate > largest) {
            largest = candidate;
            pivot = r;
        }
    }
    if (largest == 0.0f) return false;
    for (int r = col + 1; r < 4; ++r) {
        if (pivot == r) {
            std::swap(L[r], L[col]);
            std::swap(R[r], R[col]);
        }
    }
    const RFloat4 reciprocal = splatFloat4(1.0f) / laneSplatFloat4<col>(L[col]);
    for (int r = 0; r < 4; ++r) {
        if (r == col) continue;
        const RFloat4 factor = laneSplatFloat4<col>(L[r]) * reciprocal;
        L[r] -= factor * L[col];
        R[r] -= factor * R[col];
    }
    L[col] *= reciprocal;
    R[col] *= reciprocal;
    return true;
}

}  // namespace matrix44_detail

inline bool RMatrix44::invert(const RMatrix44& source) {
    RFloat4 L[4], R[4];
    for (int r = 0; r < 4; ++r) {
        L[r] = loadFloat4(&source.m[r * 4]);
        R[r] = RFloat4{r == 0 ? 1.0f : 0.0f, r == 1 ? 1.0f : 0.0f, r == 2 ? 1.0f : 0.0f,
                       r == 3 ? 1.0f : 0.0f};
    }
    if (!matrix44_detail::eliminateColumn<0>(L, R) || !matrix44_detail::eliminateColumn<1>(L, R) ||
        !matrix44_detail::eliminateColumn<2>(L, R) || !matrix44_detail::eliminateColumn<3>(L, R)) {
        return false;
    }
    for (int r = 0; r < 4; ++r) storeFloat4(&m[r * 4], R[r]);
    return true;
}
