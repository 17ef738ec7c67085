#include "engine/scene/current_camera.h"

#include "engine/scene/camera_node.h"

namespace {

RRef<RCameraNode>& slot() {
    static RRef<RCameraNode> camera;
    return camera;
}

}  // namespace

RRef<RCameraNode> currentSceneCamera() {
    return slot();
}

void setCurrentSceneCamera(const RRef<RCameraNode>& camera) {
    slot() = camera;
}
