// RLightNode: a light source in the scene: the node's transform plus colours, a direction and a
// point-light range. The scene defaults hold one as the main light, and mesh draws read it
// (drawLight). A new light sits at (0, 0, 5). Main thread only.
#pragma once

#include <array>

#include "engine/graphics/mesh_draw.h"
#include "engine/scene/node.h"

class RLightNode : public RNode {
public:
    RLightNode();
    // From the "RLightNode" pool; null when a fixed pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // A light never turns toward a camera.
    void updateWorldTransform(bool withBounds, RCameraNode* camera) override;
    // What a mesh draw reads of the light, its position in world space.
    RMeshDrawLight drawLight();

    std::array<float, 4> pointColor{0, 0, 0, 0};  // rgb used
    std::array<float, 4> ambient{1, 1, 1, 1};
    std::array<float, 4> diffuse{1, 1, 1, 1};
    RVec3 direction;  // world space
    float range = 1;  // of the point light
};
