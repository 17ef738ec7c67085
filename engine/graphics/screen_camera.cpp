#include "engine/graphics/screen_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// The nearest depth a screen shows in front of the plane z = 0, and the furthest behind it.
constexpr float kNearDepth = 48.0f;
constexpr float kFarDepth = 209.0f;
// A near plane at or behind the camera would make the projection meaningless.
constexpr float kMinNear = 1.0f;
}  // namespace

void R2dScreenCamera::setViewport(float width, float height) {
    if (width == width_ && height == height_ && !dirty_) return;
    width_ = width;
    height_ = height;
    aspect_ = height > 0.0f ? width / height : 1.0f;
    distance_ = height / 2;
    near_ = std::max(distance_ - kNearDepth, kMinNear);
    far_ = std::max(distance_ + kFarDepth, near_ + 1.0f);
    const float h = std::max(distance_, kMinNear);
    fieldOfView_ = std::clamp(2.0f * std::atan2(h, h), 0.0001f, std::numbers::pi_v<float>);
    dirty_ = true;
}

void R2dScreenCamera::update(float) {
    dirty_ = true;
}

void R2dScreenCamera::rebuild() {
    // Looking from (0, 0, distance) at the origin with y up: a translation along z.
    view_ = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -distance_, 0, 0, 0, 1};
    const float f = 1.0f / std::tan(fieldOfView_ / 2);
    const float depth = far_ - near_;
    projection_ = {};
    projection_[0] = f / aspect_;
    projection_[5] = f;
    projection_[10] = -(far_ + near_) / depth;
    projection_[11] = -2.0f * far_ * near_ / depth;
    projection_[14] = -1.0f;
    viewProjection_ = multiplyMatrices(projection_, view_);
    dirty_ = false;
}

const RMatrix4Array& R2dScreenCamera::projectionMatrix() {
    if (dirty_) rebuild();
    return projection_;
}

const RMatrix4Array& R2dScreenCamera::viewMatrix() {
    if (dirty_) rebuild();
    return view_;
}

const RMatrix4Array& R2dScreenCamera::viewProjectionMatrix() {
    if (dirty_) rebuild();
    return viewProjection_;
}
