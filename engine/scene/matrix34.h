// The 3 x 4 affine transform of the scene graph. Stored row by row (elements 0-3 the first row),
// transforming column vectors (p' = M p) with an implicit fourth row (0, 0, 0, 1); elements 3, 7
// and 11 are the translation, and A x B applies B first. Angles are radians, and Euler
// rotations are R = Ry(y) x Rx(x) x Rz(z) (first about z, then x, then y).
// Plain value; any thread may use it.
#pragma once

#include <array>

#include "engine/scene/vector3.h"

struct RMatrix34 {
    std::array<float, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
    friend bool operator==(const RMatrix34&, const RMatrix34&) = default;

    void setIdentity();
    // The 3 x 3 part from Euler angles; the translation becomes 0.
    void setRotation(const RVec3& angles);
    // The 3 x 3 part from Euler angles; the translation is kept.
    void setRotationOnly(const RVec3& angles);
    // The view matrix of an eye at eye looking at target (right-handed, looking down -z).
    void setLookAt(const RVec3& eye, const RVec3& target, const RVec3& up);
    // this = a x b; this may be a or b.
    void multiply(const RMatrix34& a, const RMatrix34& b);
    // this = the inverse of source (by cofactors); a zero determinant gives the zero matrix.
    // this may be source.
    void invert(const RMatrix34& source);
    // The (x, y, z) whose rotation equals the 3 x 3 part (scale divided out of the third column).
    RVec3 eulerAngles() const;

    RVec3 translation() const { return {m[3], m[7], m[11]}; }
    void setTranslation(const RVec3& t) {
        m[3] = t.x;
        m[7] = t.y;
        m[11] = t.z;
    }
    RVec3 transformPoint(const RVec3& p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
    }
    // Length of column c (0-2) of the 3 x 3 part.
    float columnLength(int c) const;
};

// The rotation of Euler angles, translation 0.
RMatrix34 rotationMatrix(const RVec3& angles);
