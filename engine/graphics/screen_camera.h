// The camera of a 2D screen: a perspective camera on the z axis whose projection maps the
// plane z = 0 one unit to one unit of the display's logical size (a right-angle vertical field
// of view from half that height), seeing depths -48 (near) .. 208 (far) at z = -depth.
// Sprites scale their quads by the depth so that every depth shows at its nominal pixels.
// Owned by its screen. Main thread only.
#pragma once

#include "engine/graphics/camera_matrices.h"

class R2dScreenCamera final : public RCameraMatrices {
public:
    // Distance of the focus plane used by depth effects, in pixels.
    static constexpr float kFocusDistance = 48.0f;

    // Size of the area the camera shows, in the display's units.
    void setViewport(float width, float height);
    // Marks the matrices for rebuilding; the screen calls it once per drawn frame.
    void update(float dt);

    float near() const { return near_; }
    float far() const { return far_; }
    float fieldOfView() const { return fieldOfView_; }
    float aspect() const { return aspect_; }
    float distance() const { return distance_; }

    const RMatrix4Array& projectionMatrix() override;
    const RMatrix4Array& viewMatrix() override;
    const RMatrix4Array& viewProjectionMatrix() override;

private:
    void rebuild();

    float width_ = 0.0f, height_ = 0.0f;
    float distance_ = 0.0f;  // camera z, half the viewport height
    float near_ = 1.0f, far_ = 1000.0f;
    float fieldOfView_ = 0.0f;
    float aspect_ = 1.0f;
    bool dirty_ = true;
    RMatrix4Array projection_{};
    RMatrix4Array view_{};
    RMatrix4Array viewProjection_{};
};
