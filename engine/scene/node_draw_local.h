// What every drawing node hands a mesh draw alike: its colour and colour mode, the depth, fog
// and light flags, the camera's position and the main light of the scene defaults. The light is
// kept in `light`, which must outlive the draw.
#pragma once

#include "engine/graphics/mesh_draw.h"

class RCameraNode;
class RNode;

void fillNodeDraw(RMeshDraw& draw, const RNode& node, RCameraNode& camera, RMeshDrawLight& light);
