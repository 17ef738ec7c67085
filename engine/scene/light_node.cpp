/*
 * A pooled scene node that packs its world position, direction, colours and range into the plain
 * struct mesh draws read.
 */
#include "engine/scene/light_node.h"

#include "engine/core/memory/object_pool.h"

namespace {

RObjectPool lightPool("RLightNode", sizeof(RLightNode));

}  // namespace

void* RLightNode::operator new(std::size_t size) noexcept {
    return lightPool.allocObject(size);
}

void RLightNode::operator delete(void* object) {
    lightPool.freeObject(object);
}

RLightNode::RLightNode() : RNode(RNodeType::Light) {
    position = {0, 0, 5};
    markDirty();
}

void RLightNode::updateWorldTransform(bool withBounds, RCameraNode*) {
    RNode::updateWorldTransform(withBounds, nullptr);
}

// Only the position goes through the node's transform; direction is copied as set, so turning the
// node does not turn it. The range travels as the fourth element of pointColour, and pointColor[3]
// is not read.
RMeshDrawLight RLightNode::drawLight() {
    const RVec3 p = worldPosition();
    RMeshDrawLight light;
    light.direction = {direction.x, direction.y, direction.z};
    light.pointColour = {pointColor[0], pointColor[1], pointColor[2], range};
    light.position = {p.x, p.y, p.z};
    light.ambient = ambient;
    light.diffuse = diffuse;
    return light;
}
