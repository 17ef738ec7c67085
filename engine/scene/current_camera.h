// The camera node a draw goes through. Scene code sets and reads it here; graphics code reads the
// same camera's matrices through currentCamera (engine/graphics/camera_matrices.h). The slot does
// not count the camera: whoever makes a camera current keeps it alive until it is replaced or
// cleared (the world does so for its draw). Main thread only.
#pragma once

#include "engine/core/memory/ref_counted.h"

class RCameraNode;

// Null when no camera is current or the current one is not a camera node.
RRef<RCameraNode> currentCameraNode();
// Makes camera (or none) current for graphics and scene code alike.
void setCurrentCameraNode(const RRef<RCameraNode>& camera);
