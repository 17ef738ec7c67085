// What every drawing node hands a mesh draw alike: its colour and colour mode, the depth, fog
// and light flags, the camera's position and the main light of the scene defaults. The light is
// kept in `light`, which must outlive the draw.
#pragma once

#include <array>

#include "engine/graphics/mesh_draw.h"

class RCameraNode;
class RNode;

// A node's 3x4 world matrix as the 4x4 a mesh draw takes (bottom row 0, 0, 0, 1).
inline RMatrix4Array toMatrix4(const std::array<float, 12>& m) {
    return {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], 0, 0, 0, 1};
}

void fillNodeDraw(RMeshDraw& draw, const RNode& node, RCameraNode& camera, RMeshDrawLight& light);
