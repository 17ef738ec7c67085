// Mesh nodes from the node entries of a model data container.
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/model_data.h"

namespace {

constexpr int kShaderSimple = 2;
constexpr int kShaderRimLight = 4;
constexpr int kShaderBone = 5;
constexpr int kShaderBoneRim = 6;
constexpr int kShaderLit = 19;

// Id 0 lets the entry's vertex data decide: normals and bones give 6, bones alone 5, normals alone
// 4, neither 2. Id 19 falls back to 6 for a node with bones and to 2 for one with neither bones
// nor normals. Other ids pass through unchanged.
int chooseShader(const RModelNodeEntry& node, int shaderId) {
    if (shaderId == 0) {
        if (node.hasNormals) return node.hasBones ? kShaderBoneRim : kShaderRimLight;
        return node.hasBones ? kShaderBone : kShaderSimple;
    }
    if (shaderId == kShaderLit) {
        if (node.hasBones) return kShaderBoneRim;
        return node.hasNormals ? kShaderLit : kShaderSimple;
    }
    return shaderId;
}

}  // namespace

// The entry's material of that shader id, made on first need. Nodes of one material entry may
// differ in vertex layout and so in shader; each shader id gets its own material, and nodes
// that agree share it.
RRef<RMaterial> RModelData::materialOfShader(RModelMaterial& entry, int shaderId) {
    if (!entry.material) return entry.material = buildMaterial(entry, shaderId);
    if (entry.material->shaderId == shaderId) return entry.material;
    for (const RRef<RMaterial>& other : entry.otherShaderMaterials) {
        if (other->shaderId == shaderId) return other;
    }
    RRef<RMaterial> made = buildMaterial(entry, shaderId);
    // A failed build is not stored, so the loop above can dereference each entry, and the next
    // call tries again.
    if (made) entry.otherShaderMaterials.push_back(made);
    return made;
}

RRef<RMeshNode> RModelData::createMeshNode(std::int32_t nodeIndex, RRef<RTexture> texture,
                                           int shaderId, int alphaTextureBlend) {
    RModelNodeEntry* entry = node(nodeIndex);
    if (!entry) return nullptr;
    RModelMaterial* materialEntry = material(entry->materialIndex);
    // A texture from the caller wins over the material's first one. The lookup needs this->
    // because the parameter hides the method of that name.
    if (!texture && materialEntry && materialEntry->textureCount != 0) {
        if (const RModelTexture* t = this->texture(materialEntry->textureIndices[0])) {
            texture = t->texture;
        }
    }
    const int chosen = chooseShader(*entry, shaderId);
    // Must run before the alpha test further down: an entry alpha of 0.8 and a diffuse alpha of
    // 0.5 give 0.4, which selects blend mode 1. A diffuse alpha of 0 or less leaves the entry's
    // alpha alone.
    if (materialEntry && materialEntry->diffuse[3] > 0.0f) {
        entry->alpha *= materialEntry->diffuse[3];
        materialEntry->diffuse[3] = 1.0f;  // applied once
    }
    RRef<RMesh> mesh = buildMesh(nodeIndex, chosen);
    if (!mesh) return nullptr;
    RRef<RMaterial> material;
    if (materialEntry) {
        material = materialOfShader(*materialEntry, shaderId == kShaderLit ? kShaderLit : chosen);
    }
    RRef<RMeshNode> meshNode(new RMeshNode());
    if (!meshNode) return nullptr;
    meshNode->setMesh(mesh, false);
    if (materialEntry) meshNode->setMaterial(material);
    if (texture) {
        meshNode->setTexture(texture);
        meshNode->setTextureRect(0, 0, texture->displayWidth(), texture->displayHeight());
    }
    meshNode->setBlendMode(int(entry->blendMode), int(entry->blendMode));
    // Only entries of mode 0 are adjusted. The texture test comes second and so overrides the
    // alpha test: alpha 0.4, a texture with alpha and alphaTextureBlend 8 end in mode 8.
    if (entry->blendMode == 0) {
        if (entry->alpha < 1.0f) meshNode->setBlendMode(1, 1);
        if (alphaTextureBlend != kNoBlendChange && texture && texture->hasAlpha()) {
            meshNode->setBlendMode(alphaTextureBlend, alphaTextureBlend);
        }
    }
    return meshNode;
}
