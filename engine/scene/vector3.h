// Three-float vectors of the scene graph: positions, angles, scales and directions.
// Plain values; any thread may use them.
#pragma once

#include <cmath>

struct RVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    friend bool operator==(const RVec3&, const RVec3&) = default;
};

inline RVec3 operator+(const RVec3& a, const RVec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline RVec3 operator-(const RVec3& a, const RVec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline RVec3 operator-(const RVec3& a) {
    return {-a.x, -a.y, -a.z};
}
inline RVec3 operator*(const RVec3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline float dot(const RVec3& a, const RVec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline RVec3 cross(const RVec3& a, const RVec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const RVec3& v) {
    return std::sqrt(dot(v, v));
}

// Divides v by its length; a zero length leaves v and answers false.
inline bool normalize(RVec3& v) {
    const float len = length(v);
    if (len == 0.0f) return false;
    v = {v.x / len, v.y / len, v.z / len};
    return true;
}
