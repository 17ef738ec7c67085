#include "game/stage/event_camera_ops.h"

#include "engine/scene/camera_node.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_setup.h"

namespace {

LVec3 eyeOf(const LStageCamera& camera) {
    const RCameraNode* node = camera.camera();
    return node ? LVec3{node->position.x, node->position.y, node->position.z} : LVec3{};
}

}  // namespace

void runEventCameraOp(LStageCamera& camera, int op, const LEventArgs& a, ObjectHandle target) {
    const float value = static_cast<float>(a[0]) / 100.0f;
    LVec3 eye = eyeOf(camera);
    switch (op) {
        case 39:
            camera.setMode(a[0]);
            return;
        case 40:
            camera.setTarget(target);
            return;
        case 41:
            camera.setTargetToLocalPlayer();
            return;
        case 42:
            eye.x = value;
            break;
        case 43:
            eye.x += value;
            break;
        case 44:
            eye.y = value;
            break;
        case 45:
            eye.z = value;
            break;
        case 46:
            camera.setLookAtHeight(value);
            return;
        case 47:
            camera.setFieldOfView(static_cast<float>(a[0]));
            return;
        default:
            return;
    }
    camera.setPosition(eye);
}

void runEventScrollOp(LEventScrollSave& save, int op, const LEventArgs& a) {
    LStageField& field = stageField();
    if (op == 52) {
        save = {true, field.scrollLeft, field.scrollRight, field.leftWall, field.rightWall};
        setScrollRange(false, static_cast<float>(a[0]) / 100.0f, static_cast<float>(a[1]) / 100.0f);
    } else if (op == 53 && save.saved) {
        setScrollRange(false, save.scrollLeft, save.scrollRight);
        save.saved = false;
    }
}
