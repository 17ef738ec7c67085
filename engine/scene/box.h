// Axis-aligned boxes of the scene graph and the geometric tests nodes and cameras share: box
// transform, segment against box, box against a view frustum. A box with min above max on any
// axis is empty; a new box is empty (min 1e37, max -1e37). Pure; any thread may call.
#pragma once

#include "engine/scene/matrix34.h"
#include "engine/scene/vector3.h"

struct RMatrix44;

struct RBox {
    static constexpr float kEmptyMin = 1e37f;
    RVec3 min{kEmptyMin, kEmptyMin, kEmptyMin};
    RVec3 max{-kEmptyMin, -kEmptyMin, -kEmptyMin};

    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    friend bool operator==(const RBox&, const RBox&) = default;
};

// The value rayBoxIntersect answers for a miss.
constexpr float kRayMiss = 1e30f;

// The axis-aligned box around the transformed box; an empty box stays empty.
RBox transformBox(const RBox& box, const RMatrix34& matrix);
// Where the segment origin + t x direction, t in [0, 1], enters the box: 0 when origin is
// inside, kRayMiss when the segment misses.
float rayBoxIntersect(const RBox& box, const RVec3& origin, const RVec3& direction);
// False when the box lies certainly outside the view: all eight corners beyond one clip plane.
bool boxInFrustum(const RBox& box, const RMatrix44& viewProjection);
