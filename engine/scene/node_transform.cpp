// World transform, bounds and picking of RNode.
#include "engine/scene/camera_node.h"
#include "engine/scene/node.h"

// Looks at the ancestors too, because updateWorldTransform marks just the direct children: a
// grandchild's own flag may be clear while its parent is waiting for an update.
bool RNode::isDirtyChain() const {
    for (const RNode* n = this; n; n = n->parent_) {
        if (n->flags_ & NODE_DIRTY) return true;
    }
    return false;
}

const RMatrix34& RNode::worldMatrix() {
    // With no camera the rebuilt matrix lacks the billboard turn; updateSortDepth is the path here
    // that passes one.
    if (isDirtyChain()) updateWorldTransform(true, nullptr);
    return worldMatrix_;
}

RVec3 RNode::worldPosition() {
    return worldMatrix().translation();
}

RVec3 RNode::worldScale() {
    // Column lengths carry no sign, so a scale of -2 reads back as 2.
    const RMatrix34& w = worldMatrix();
    return {w.columnLength(0), w.columnLength(1), w.columnLength(2)};
}

void RNode::updateWorldTransform(bool withBounds, RCameraNode* camera) {
    computeWorldMatrix(camera);
    // Must follow computeWorldMatrix, whose update of a dirty parent marks this node again, and
    // must precede updateBounds, which asks for worldPosition and would otherwise start this
    // update over without end.
    flags_ &= ~std::uint32_t(NODE_DIRTY);
    for (RNode* child = firstChildNode(); child; child = child->nextSiblingNode()) {
        child->flags_ |= NODE_DIRTY;
    }
    if (withBounds && (flags_ & (NODE_CULL_BOUNDS | NODE_PICKABLE))) updateBounds();
}

// W = parent x T(position + offset + pivot) x R(rotation) x T(-pivot) x S(scale), then the
// billboard turn.
void RNode::computeWorldMatrix(RCameraNode* camera) {
    RMatrix34 w;
    RVec3 s = scale;
    if (parent_) {
        // The recursion climbs to the topmost dirty ancestor and rebuilds downward, so the matrix
        // copied next is current.
        if (parent_->isDirtyChain()) parent_->updateWorldTransform(true, nullptr);
        w = parent_->worldMatrix_;
        if (flags_ & NODE_NO_PARENT_SCALE) {
            for (int c = 0; c < 3; ++c) {
                const float len = w.columnLength(c);
                // Dividing by the parent's column length cancels a uniform parent scale: own scale
                // 3 under a parent of 2 becomes 1.5, and the product is 3 again. A zero column is
                // left out to avoid the division.
                if (len != 0.0f) s[c] /= len;
            }
        }
    }
    w.setTranslation(w.transformPoint(position + offset + pivot));
    w.multiply(w, rotationMatrix(rotation));
    w.setTranslation(w.transformPoint(-pivot));
    for (int r = 0; r < 3; ++r) {
        // Columns 0 to 2 are scaled and column 3, the translation, is left as it is.
        for (int c = 0; c < 3; ++c) w[r * 4 + c] *= s[c];
    }
    if ((flags_ & kNodeBillboardFlags) && camera) applyBillboard(w, *camera);
    worldMatrix_ = w;
}

// Turns w toward the camera about the flagged angles: the camera's orientation expressed in w's
// frame, reduced to those angles.
void RNode::applyBillboard(RMatrix34& w, RCameraNode& camera) const {
    RMatrix34 cameraToWorld;
    cameraToWorld.invert(camera.viewMatrix());
    RMatrix34 local;
    local.invert(w);
    local.multiply(local, rotationMatrix(cameraToWorld.eulerAngles()));
    RVec3 turn = local.eulerAngles();
    if (!(flags_ & NODE_BILLBOARD_X)) turn.x = 0.0f;
    if (!(flags_ & NODE_BILLBOARD_Y)) turn.y = 0.0f;
    if (!(flags_ & NODE_BILLBOARD_Z)) turn.z = 0.0f;
    w.multiply(w, rotationMatrix(turn));
}

void RNode::updateBounds() {
    const RVec3 p = worldPosition();
    // The box is one unit wide around the world position, whatever the node's scale or rotation.
    bounds_ = {{p.x - 0.5f, p.y - 0.5f, p.z - 0.5f}, {p.x + 0.5f, p.y + 0.5f, p.z + 0.5f}};
}

bool RNode::hitTest(float& t, const RVec3& origin, const RVec3& end) {
    if (!(flags_ & NODE_PICKABLE)) return false;
    // The direction is the whole segment, so the hit is a fraction of it: 0.4 is four tenths of
    // the way and above 1 lies past the end. The stored bounds are used as last updated, and t is
    // written on a hit alone.
    const float hit = rayBoxIntersect(bounds_, origin, end - origin);
    if (hit > 1.0f) return false;
    t = hit;
    return true;
}
