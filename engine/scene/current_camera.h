// The camera the scene is being drawn with: the world sets it for its draw and clears it after,
// and drawing classes read their view and projection from it. Main thread only.
#pragma once

#include "engine/core/memory/ref_counted.h"

class RCameraNode;

// Counted reference, null outside a draw that set one.
RRef<RCameraNode> currentSceneCamera();
void setCurrentSceneCamera(const RRef<RCameraNode>& camera);
