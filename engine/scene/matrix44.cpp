#include "engine/scene/matrix44.h"

#include <cmath>
#include <utility>

#include "engine/scene/scene_math_local.h"
#include "engine/scene/simd4_local.h"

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

namespace {

// The loader runs a cloned function's resolver before the thread checker's runtime is up, which
// crashes any program of its build: there one version serves. GCC names the checker with a
// macro, clang as a feature.
#if defined(__SANITIZE_THREAD__)
#define MATRIX44_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MATRIX44_THREAD_CHECKER 1
#endif
#endif
#ifdef MATRIX44_THREAD_CHECKER
#define MATRIX44_CLONES
#else
#define MATRIX44_CLONES [[gnu::target_clones("avx2", "default")]]
#endif

// The product's rows are sums of b's rows weighted by a's row elements, four lanes at a time.
// Where the processor has AVX2 each weight is broadcast straight from memory, which leaves the
// shuffle unit free; the arithmetic, and so the result, is the same on both paths.
MATRIX44_CLONES void multiply44(float* out, const float* a, const float* b) {
    const RFloat4 b0 = loadFloat4(b), b1 = loadFloat4(b + 4);
    const RFloat4 b2 = loadFloat4(b + 8), b3 = loadFloat4(b + 12);
    RFloat4 r[4];
    for (int row = 0; row < 4; ++row) {
        const float* ar = a + row * 4;
        r[row] = splatFloat4(ar[0]) * b0 + splatFloat4(ar[1]) * b1 + splatFloat4(ar[2]) * b2 +
                 splatFloat4(ar[3]) * b3;
    }
    for (int row = 0; row < 4; ++row) storeFloat4(out + row * 4, r[row]);
}

}  // namespace

void RMatrix44::multiply(const RMatrix44& a, const RMatrix44& b) {
    multiply44(m.data(), a.m.data(), b.m.data());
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

// Column col of the elimination over rows held as the source half L and the inverse half R.
// Every index is a constant, so the rows stay in registers. The row at or below col with the
// largest absolute value there (the first on a tie) is swapped up as the pivot; each other row
// subtracts (its factor x the unscaled pivot row) x the pivot's reciprocal, so only the last
// product waits for the division. False for a pivot of exactly 0.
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
        const RFloat4 factor = laneSplatFloat4<col>(L[r]);
        L[r] -= factor * L[col] * reciprocal;
        R[r] -= factor * R[col] * reciprocal;
    }
    L[col] *= reciprocal;
    R[col] *= reciprocal;
    return true;
}

// With AVX2 the same arithmetic runs in three-operand instructions, without register copies.
MATRIX44_CLONES bool invert44(float* out, const float* source) {
    RFloat4 L[4], R[4];
    for (int r = 0; r < 4; ++r) {
        L[r] = loadFloat4(source + r * 4);
        R[r] = RFloat4{r == 0 ? 1.0f : 0.0f, r == 1 ? 1.0f : 0.0f, r == 2 ? 1.0f : 0.0f,
                       r == 3 ? 1.0f : 0.0f};
    }
    if (!eliminateColumn<0>(L, R) || !eliminateColumn<1>(L, R) || !eliminateColumn<2>(L, R) ||
        !eliminateColumn<3>(L, R)) {
        return false;
    }
    for (int r = 0; r < 4; ++r) storeFloat4(out + r * 4, R[r]);
    return true;
}

}  // namespace

bool RMatrix44::invert(const RMatrix44& source) {
    return invert44(m.data(), source.m.data());
}
