/*
 * Converts between the camera node that scene code handles and the matrices object held in the
 * current-camera slot.
 */
#include "engine/scene/current_camera.h"

#include "engine/graphics/camera_matrices.h"
#include "engine/scene/camera_node.h"

RRef<RCameraNode> currentCameraNode() {
    return RRef<RCameraNode>(RCameraNode::fromDrawMatrices(currentCamera()));
}

void setCurrentCameraNode(const RRef<RCameraNode>& camera) {
    setCurrentCamera(camera ? &camera->drawMatrices() : nullptr);
}
