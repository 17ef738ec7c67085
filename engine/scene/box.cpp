/*
 * Answers box questions from the min and max corners, with three independent functions that keep
 * no state.
 */
#include "engine/scene/box.h"

#include "engine/scene/matrix44.h"

RBox transformBox(const RBox& box, const RMatrix34& matrix) {
    // Needed because a box inverted on one axis only could come out of a rotation looking
    // non-empty.
    if (box.isEmpty()) return RBox{};
    RBox out;
    out.min = out.max = matrix.translation();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const float e = matrix[r * 4 + c];
            // Each matrix element adds its own smallest and largest product, which spares
            // transforming eight corners. With e = -2 and a range of 1 to 3, min gains -6 and max
            // gains -2.
            out.min[r] += e * (e > 0 ? box.min[c] : box.max[c]);
            out.max[r] += e * (e > 0 ? box.max[c] : box.min[c]);
        }
    }
    return out;
}

float rayBoxIntersect(const RBox& box, const RVec3& origin, const RVec3& direction) {
    float t[3];
    bool inside = true;
    for (int a = 0; a < 3; ++a) {
        if (origin[a] < box.min[a]) {
            // Also guards the division: past this test direction is at least the gap, so it is not
            // 0 and t is at most 1.
            if (direction[a] < box.min[a] - origin[a]) return kRayMiss;
            t[a] = (box.min[a] - origin[a]) / direction[a];
            inside = false;
        } else if (origin[a] > box.max[a]) {
            if (direction[a] > box.max[a] - origin[a]) return kRayMiss;
            t[a] = (box.max[a] - origin[a]) / direction[a];
            inside = false;
        } else {
            // Below any real t, so this axis cannot win the search for the latest entry.
            t[a] = -1.0f;
        }
    }
    if (inside) return 0.0f;
    int axis = 0;
    if (t[1] > t[axis]) axis = 1;
    if (t[2] > t[axis]) axis = 2;
    for (int a = 0; a < 3; ++a) {
        if (a == axis) continue;
        const float hit = origin[a] + t[axis] * direction[a];
        if (hit < box.min[a] || hit > box.max[a]) return kRayMiss;
    }
    return t[axis];
}

bool boxInFrustum(const RBox& box, const RMatrix44& viewProjection) {
    unsigned outside[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const float x = corner & 1 ? box.max.x : box.min.x;
        const float y = corner & 2 ? box.max.y : box.min.y;
        const float z = corner & 4 ? box.max.z : box.min.z;
        const auto clip = viewProjection.transform(x, y, z, 1.0f);
        const float w = clip[3];
        const unsigned bit = 1u << corner;
        // Comparing with w instead of dividing by it keeps corners behind the eye usable.
        if (clip[0] < -w) outside[0] |= bit;
        if (clip[0] > w) outside[1] |= bit;
        if (clip[1] < -w) outside[2] |= bit;
        if (clip[1] > w) outside[3] |= bit;
        if (clip[2] < -w) outside[4] |= bit;
        if (clip[2] > w) outside[5] |= bit;
    }
    for (unsigned planeBits : outside) {
        if (planeBits == 0xFF) return false;
    }
    return true;
}
