// The 4 x 4 matrix of projections and view-projections. Stored row by row with the column-vector
// convention of RMatrix34; a projection's fourth row produces w. Clip space follows OpenGL
// (visible when -w <= x, y, z <= w). Plain value; any thread may use it.
#pragma once

#include <array>

#include "engine/scene/matrix34.h"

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
