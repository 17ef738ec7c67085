// The render context's defaults that are scene objects: the main light, a 1 x 1 plane and a
// 1 x 1 x 1 cube mesh, and for each display a pixel-orthographic camera and a full-area quad.
// One instance lives beside the render context (the program entry or a test makes it after the
// context); while it lives the context makes, recolours, draws and releases these through it.
//
//   RRenderContext context;  ...  RSceneDefaults sceneDefaults;
//   context.setUpDefaults();  // makes the light, meshes, cameras and quads too
//
// Getters answer counted references, null for what was not made. Main thread only.
#pragma once

#include <array>

#include "engine/graphics/render_context.h"
#include "engine/scene/vector3.h"

class RCameraNode;
class RLightNode;
class RMesh;
class RMeshNode;

class RSceneDefaults final : public RRenderSceneDefaults {
public:
    RSceneDefaults();
    ~RSceneDefaults();
    RSceneDefaults(const RSceneDefaults&) = delete;
    RSceneDefaults& operator=(const RSceneDefaults&) = delete;

    // The registered instance; null when none lives.
    static RSceneDefaults* instance();

    RRef<RLightNode> defaultLight() const;
    RRef<RMesh> planeMesh() const;
    RRef<RMesh> cubeMesh() const;
    RRef<RCameraNode> displayCamera(int display) const;
    RRef<RMeshNode> displayQuad(int display) const;

    // The cube mesh's edges scaled to the box between the corners and placed at its centre,
    // with the default material, through the current camera.
    void drawBox(const RVec3& a, const RVec3& b);

    // RRenderSceneDefaults
    void makeSceneDefaults(RRenderContext& context) override;
    void releaseSceneDefaults() override;
    void setDisplayColour(const float* rgba) override;
    bool drawDisplayQuad(int display) override;

private:
    struct Objects;
    Objects* objects_;
};
