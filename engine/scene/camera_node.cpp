/*
 * Keeps a camera's view and projection matrices and rebuilds them lazily. Setters store a value
 * and mark the camera dirty only when the value really changes; the matrix getters call
 * refreshIfNeeded before returning, and updateMatrices does the rebuild and clears the dirty bit.
 * Code that changes an input of the matrices without marking the camera leaves stale results
 * behind.
 */
#include "engine/scene/camera_node.h"

#include <algorithm>
#include <numbers>

#include "engine/core/memory/object_pool.h"
#include "engine/scene/scene_math_local.h"

namespace {

RObjectPool cameraPool("RCameraNode", sizeof(RCameraNode));

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

// Being noexcept, a null result makes the new expression yield null without running the
// constructor, which is why clone tests its copy.
void* RCameraNode::operator new(std::size_t size) noexcept {
    return cameraPool.allocObject(size);
}

void RCameraNode::operator delete(void* object) {
    cameraPool.freeObject(object);
}

RCameraNode::RCameraNode(int kind)
    : RNode(RNodeType::Camera),
      cameraFlags_(std::uint16_t((kind & kKindMask) | kDirtyBit)),
      fieldOfView_(kPi / 6.0f) {
    position = {0.0f, 0.0f, 5.0f};
    markDirty();
}

RRef<RNode> RCameraNode::clone() const {
    RRef<RCameraNode> copy(new RCameraNode(projectionKind()));
    if (!copy) return {};
    copy->copyNodeFrom(*this);
    copy->viewportWidth_ = viewportWidth_;
    copy->viewportHeight_ = viewportHeight_;
    copy->aspect_ = aspect_;
    copy->inverseAspect_ = inverseAspect_;
    copy->near_ = near_;
    copy->far_ = far_;
    copy->fieldOfView_ = fieldOfView_;
    copy->zoom_ = zoom_;
    copy->inverseZoom_ = inverseZoom_;
    copy->target_ = target_;
    // The link is shared, not the node: both cameras follow the same target.
    copy->targetNode_ = targetNode_;
    copy->up_ = up_;
    copy->focusDistance = focusDistance;
    copy->depthScaleFactor = depthScaleFactor;
    // The copy does not inherit the per-frame refresh, whatever the source has. The matrices are
    // not copied either, hence the dirty mark.
    copy->autoRefresh = false;
    copy->markCameraDirty();
    return copy;
}

void RCameraNode::updateWorldTransform(bool withBounds, RCameraNode* camera) {
    RNode::updateWorldTransform(withBounds, camera);
    // The eye comes from the world position, so the view is out of date once the base class has
    // moved the node.
    markCameraDirty();
}

void RCameraNode::followTarget() {
    // When the node is gone the lock fails and the camera keeps looking at the last known point.
    if (RRef<RNode> node = targetNode_.lock()) {
        target_ = node->worldPosition();
        markCameraDirty();
    }
}

void RCameraNode::advance(float frames) {
    if (autoRefresh) markCameraDirty();
}

void RCameraNode::setProjectionKind(int kind) {
    const std::uint16_t bits = std::uint16_t(kind & kKindMask);
    if (bits == projectionKind()) return;
    cameraFlags_ = std::uint16_t((cameraFlags_ & ~kKindMask) | bits | kDirtyBit);
}

void RCameraNode::setViewport(int width, int height) {
    if (width == viewportWidth_ && height == viewportHeight_) return;
    viewportWidth_ = width;
    viewportHeight_ = height;
    // Both sizes must be above 0, since each ends up as a divisor here.
    aspect_ = float(width) / float(height);
    inverseAspect_ = 1.0f / aspect_;
    markCameraDirty();
}

void RCameraNode::setNearFar(float near, float far) {
    if (near == near_ && far == far_) return;
    near_ = near;
    far_ = far;
    markCameraDirty();
}

void RCameraNode::setFieldOfView(float radians) {
    // Clamping comes before the comparison, so 4.0 followed by 5.0 (both held at pi) causes no
    // second rebuild.
    const float clamped = std::clamp(radians, kMinFieldOfView, kPi);
    if (clamped == fieldOfView_) return;
    fieldOfView_ = clamped;
    markCameraDirty();
}

void RCameraNode::setZoom(float zoom) {
    const float clamped = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (clamped == zoom_) return;
    zoom_ = clamped;
    inverseZoom_ = 1.0f / clamped;
    markCameraDirty();
}

void RCameraNode::setTarget(const RVec3& point) {
    if (point == target_) return;
    target_ = point;
    markCameraDirty();
}

void RCameraNode::setUp(const RVec3& up) {
    if (up == up_) return;
    up_ = up;
    markCameraDirty();
}

void RCameraNode::setRoll(float angle) {
    // An angle of 0 gives the up vector (0, 1, 0), and pi / 2 gives (1, 0, 0).
    setUp({sinFloat(angle), cosFloat(angle), 0.0f});
}

void RCameraNode::setTargetNode(const RRef<RNode>& node) {
    if (targetNode_.lock() == node) return;
    targetNode_ = node ? RWeakRef<RNode>(node) : RWeakRef<RNode>();
    // Clearing the node keeps the last target point. A new node's position is taken once here;
    // later moves arrive through followTarget.
    if (node) target_ = node->worldPosition();
    markCameraDirty();
}

float RCameraNode::effectiveFieldOfView() const {
    // Zoom narrows the angle: 30 degrees at zoom 2 gives 15. The second clamp is needed because
    // zooming out can push the quotient past pi.
    return std::clamp(fieldOfView_ * inverseZoom_, kMinFieldOfView, kPi);
}

const RMatrix44& RCameraNode::projectionMatrix() {
    refreshIfNeeded();
    return projection_;
}

const RMatrix34& RCameraNode::viewMatrix() {
    refreshIfNeeded();
    return view_;
}

const RMatrix44& RCameraNode::viewProjectionMatrix() {
    refreshIfNeeded();
    return viewProjection_;
}

void RCameraNode::updateMatrices() {
    const RVec3 eye = worldPosition();
    view_.setLookAt(eye, target_, up_);
    buildProjection(eye);
    // Must follow both builds above, as it multiplies their results.
    viewProjection_.multiplyAffine(projection_, view_);
    view44_.fromMatrix34(view_);
    cameraFlags_ &= std::uint16_t(~kDirtyBit);
}

void RCameraNode::buildProjection(const RVec3& eye) {
    switch (projectionKind()) {
        case kPerspective:
        case kScreenPerspective:
            projection_.setPerspective(effectiveFieldOfView(), aspect_, near_, far_);
            break;
        case kTargetOrthographic: {
            // Half the height a perspective view would show at the target's distance, so the
            // target keeps its size between the two kinds. At 30 degrees and distance 5, h is
            // about 1.34.
            const float h = tanFloat(effectiveFieldOfView() / 2.0f) * length(target_ - eye);
            projection_.setOrthographic(-h * aspect_, h * aspect_, -h, h, near_, far_);
            break;
        }
        case kPixelOrthographic:
            // One unit per pixel around the centre: 800 x 600 spans -400..400 and -300..300. Zoom
            // and field of view play no part.
            projection_.setOrthographic(-viewportWidth_ / 2.0f, viewportWidth_ / 2.0f,
                                        -viewportHeight_ / 2.0f, viewportHeight_ / 2.0f, near_,
                                        far_);
            break;
        default:
            break;
    }
}

const RMatrix4Array& RCameraNode::DrawMatrices::viewMatrix() {
    // Called only for its refresh, which brings view44_ up to date along with view_.
    camera.viewMatrix();
    return camera.view44_.m;
}

RCameraNode* RCameraNode::fromDrawMatrices(RCameraMatrices* matrices) {
    // Gives null for a null pointer or for matrices that belong to something other than a camera.
    auto* own = dynamic_cast<DrawMatrices*>(matrices);
    return own ? &own->camera : nullptr;
}

// table needs room for 257 entries, as both ends are included. Even with a null table the matrices
// are rebuilt, and the answer is then 1.
float RCameraNode::buildDepthScaleTable(float nearValue, float* table, float farValue) {
    markCameraDirty();
    updateMatrices();
    if (!table) return 1.0f;
    for (int i = 0; i <= 256; ++i) {
        // b is the depth beyond the near plane. With near_ and nearValue 1, farValue 101,
        // focusDistance 25 and a factor of 2, entry 128 has b = 50 and holds 1; entry 0 has b = 0
        // and gets -1 instead of a division by zero.
        const float b = (float(i) / 256.0f) * (farValue - nearValue) + nearValue - near_;
        table[i] = b != 0.0f ? (b - focusDistance) * depthScaleFactor / b : -1.0f;
    }
    return depthScaleFactor;
}
