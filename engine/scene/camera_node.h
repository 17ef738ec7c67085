// RCameraNode: a node that looks from its world position toward a target point (or a followed
// target node) with an up vector, and builds a view matrix, a projection of one of several kinds
// and their product. The matrices are rebuilt lazily: every setter that changes a value, and
// every move of the node or its ancestors, makes the next accessor rebuild them once.
//
//   RRef<RCameraNode> camera = makeRef<RCameraNode>(RCameraNode::kPerspective);
//   camera->setViewport(1280, 720);
//   camera->setTarget({0, 1, 0});
//   const RMatrix44& clip = camera->viewProjectionMatrix();  // valid until the next change
//
// A new camera looks from (0, 0, 5) at the origin, y up, 30 degrees of vertical field of view,
// viewport 320 x 240, near 1 and far 1000. Main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/camera_matrices.h"
#include "engine/scene/matrix44.h"
#include "engine/scene/node.h"

class RCameraNode : public RNode {
public:
    // Projection kinds (0-15; kinds 4-15 leave the projection matrix as it is).
    static constexpr int kPerspective = 0;         // the world camera
    static constexpr int kTargetOrthographic = 1;  // orthographic, sized to the target distance
    static constexpr int kScreenPerspective = 2;   // perspective, for the 2D screens
    static constexpr int kPixelOrthographic = 3;   // orthographic in viewport pixels
    static constexpr float kMinFieldOfView = 0.0001f;
    static constexpr float kMinZoom = 0.0001f;
    static constexpr float kMaxZoom = 1000.0f;

    explicit RCameraNode(int kind = kPerspective);
    // From the "RCameraNode" pool; null when a fixed pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Copies the node part and every setting; the copy has autoRefresh off and starts dirty.
    RRef<RNode> clone() const override;
    void updateWorldTransform(bool withBounds, RCameraNode* camera) override;
    // target = the target node's world position while that node lives (else the last target).
    virtual void followTarget();
    // With autoRefresh, every drawn frame makes the camera rebuild.
    void advance(float frames) override;

    void setProjectionKind(int kind);
    void setViewport(int width, int height);
    void setNearFar(float near, float far);
    void setFieldOfView(float radians);  // clamped to [0.0001, pi]
    void setZoom(float zoom);            // clamped to [0.0001, 1000]
    void setTarget(const RVec3& point);
    void setUp(const RVec3& up);
    // up = (sin angle, cos angle, 0).
    void setRoll(float angle);
    // Follows node (held weakly); target jumps to its world position now.
    void setTargetNode(const RRef<RNode>& node);
    RRef<RNode> targetNode() const { return targetNode_.lock(); }

    int projectionKind() const { return cameraFlags_ & kKindMask; }
    bool isDirty() const { return (cameraFlags_ & kDirtyBit) != 0; }
    void markCameraDirty() { cameraFlags_ |= kDirtyBit; }
    int viewportWidth() const { return viewportWidth_; }
    int viewportHeight() const { return viewportHeight_; }
    float nearDistance() const { return near_; }
    float farDistance() const { return far_; }
    float fieldOfView() const { return fieldOfView_; }
    float zoom() const { return zoom_; }
    float inverseZoom() const { return inverseZoom_; }
    float aspect() const { return aspect_; }
    float inverseAspect() const { return inverseAspect_; }
    // fieldOfView x inverseZoom, clamped to [0.0001, pi].
    float effectiveFieldOfView() const;
    const RVec3& target() const { return target_; }
    const RVec3& up() const { return up_; }

    // The matrices, rebuilt first when anything changed; references valid until the next change.
    const RMatrix44& projectionMatrix();
    const RMatrix34& viewMatrix();
    const RMatrix44& viewProjectionMatrix();
    // Rebuilds now.
    void updateMatrices();
    // Fills table (257 floats, may be null) with the 2D screens' depth scales from nearValue to
    // farValue: (b - focusDistance) x depthScaleFactor / b at distance b beyond near, -1 where b is
    // 0. Rebuilds the matrices first; answers depthScaleFactor (1 without a table).
    float buildDepthScaleTable(float nearValue, float* table, float farValue);

    // The matrices as drawing code reads them through the current camera of a draw (the view
    // with its fourth row); valid while the camera lives.
    RCameraMatrices& drawMatrices() { return drawMatrices_; }
    // The camera node whose drawMatrices these are; null for any other kind of camera.
    static RCameraNode* fromDrawMatrices(RCameraMatrices* matrices);

    bool autoRefresh = false;
    float focusDistance = 0.01f;
    float depthScaleFactor = 1.0f;

private:
    class DrawMatrices final : public RCameraMatrices {
    public:
        explicit DrawMatrices(RCameraNode& camera) : camera(camera) {}
        const RMatrix4Array& projectionMatrix() override { return camera.projectionMatrix().m; }
        const RMatrix4Array& viewMatrix() override;
        const RMatrix4Array& viewProjectionMatrix() override {
            return camera.viewProjectionMatrix().m;
        }
        RCameraNode& camera;
    };

    static constexpr std::uint16_t kKindMask = 0xF;
    static constexpr std::uint16_t kDirtyBit = 0x8000;

    void refreshIfNeeded() {
        if (isDirty() || isDirtyChain()) updateMatrices();
    }
    void buildProjection(const RVec3& eye);

    std::uint16_t cameraFlags_;
    int viewportWidth_ = 320;
    int viewportHeight_ = 240;
    float near_ = 1.0f;
    float far_ = 1000.0f;
    float fieldOfView_;
    float zoom_ = 1.0f;
    float inverseZoom_ = 1.0f;
    float aspect_ = 4.0f / 3.0f;
    float inverseAspect_ = 0.75f;
    RWeakRef<RNode> targetNode_;
    RVec3 target_;
    RVec3 up_{0.0f, 1.0f, 0.0f};
    RMatrix44 projection_;
    RMatrix34 view_;
    RMatrix44 viewProjection_;
    RMatrix44 view44_;  // view_ with the row (0, 0, 0, 1)
    DrawMatrices drawMatrices_{*this};
};
