// RMeshNode: the scene node that draws an RMesh with an RMaterial, up to three textures and a
// texture matrix, through RShader::drawMesh and drawBufferRange. The node's colour is the draw
// colour and its user value the colour mode (0 texture only, 2 add, 4 multiply); draw modes
// 0-7 (setDrawMode) choose filled, flat, wireframe, overlay or bounding-box drawing.
//
//   RRef<RMeshNode> quad = makeRef<RMeshNode>();
//   quad->setMesh(createPlaneMesh(0, 64, 64, 0, 0), false);
//   quad->setTexture(texture);      // the texture matrix covers its used part
//   world->addChild(quad);
//
// Mesh, material and textures are shared by counted reference. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/mesh.h"
#include "engine/scene/node.h"

class RMaterial;
class RTexture;

// Flags of the node's flag word that the mesh draw reads, beside NODE_CULL_BOUNDS (frustum
// test) and NODE_PICKABLE.
enum RMeshNodeFlag : std::uint32_t {
    MESH_DEPTH_ALWAYS = 0x80,
    MESH_TARGET_ORTHOGRAPHIC = 0x2000,  // draw through a copy of the camera, projection kind 1
    MESH_DEPTH_FOG = 0x4000,
    MESH_PLANE_FOG = 0x8000,
    MESH_MAIN_LIGHT = 0x10000,
};

class RMeshNode : public RNode {
public:
    // Visible, no mesh, the render context's default material, colour white, user value 0,
    // texture matrix identity.
    RMeshNode();
    // From the "RMeshNode" pool; null when a fixed pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Shares mesh, material and textures; copies the texture matrix, user value and colour.
    RRef<RNode> clone() const override;
    // True when the node was drawn (also for draw modes 6 and 7 once it could be).
    bool draw() override;
    // The mesh's box through the world transform.
    void updateBounds() override;
    int indexCount() const override;
    int triangleCount() const override { return indexCount() / 3; }

    const RRef<RMesh>& mesh() const { return mesh_; }
    // A non-null mesh that differs (or with force): held, bounds follow the transform
    // (NODE_CULL_BOUNDS and NODE_PICKABLE set), its box computed and the node's box updated.
    void setMesh(const RRef<RMesh>& mesh, bool force);
    const RRef<RMaterial>& material() const { return material_; }
    void setMaterial(const RRef<RMaterial>& material);
    // Slot 0-2.
    const RRef<RTexture>& texture(int slot) const { return textures_[slot]; }
    // Slot 0; the texture matrix becomes the used part of the new texture (a null texture
    // leaves it).
    void setTexture(const RRef<RTexture>& texture);
    // The texture matrix picks a rectangle in texels of texture 0; nothing without one.
    void setTextureRect(float x, float y, float width, float height);
    // Rows (su, 0, 0, ou), (0, sv, 0, ov), (0, 0, 1, 0).
    const std::array<float, 12>& textureMatrix() const { return textureMatrix_; }

    // RShaderUniformServer: uMtxTex0 answers the texture matrix as a 4 x 4.
    const float* uniformData(int index) override;

protected:
    ~RMeshNode() override;

private:
    struct DrawInputs;
    void drawMeshPass(DrawInputs& in, int mode);

    RRef<RMesh> mesh_;
    RRef<RMaterial> material_;
    std::array<RRef<RTexture>, 3> textures_;
    std::array<float, 12> textureMatrix_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    std::array<float, 16> textureMatrix44_{};  // uniformData's copy
};
