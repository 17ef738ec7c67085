// RModelData: one model while it is being loaded. The model readers (OBJ/MTL, exchange model,
// LWO) fill its named lists of nodes, materials, textures and bones; the model loader then turns
// each node entry into a mesh node (createMeshNode). Entries are owned by the container and live
// until clear() or its destruction; pointers returned by node() and friends are borrowed until
// then. Main thread (model loading); a container belongs to one load at a time.
//
//   RModelData model;
//   RObjReader reader(model);
//   reader.parseObj(bytes, size, u"/map/room.obj", flags);
//   RRef<RMeshNode> node = model.createMeshNode(0, nullptr, 0, 255);
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"
#include "engine/scene/matrix44.h"

class RMesh;
class RMeshNode;

// Sets of one stream kind a node entry can carry (colour, texture coordinate, bone weight).
constexpr std::uint32_t kModelStreamSets = 8;
// 16-bit indices reach this many vertices.
constexpr std::size_t kModelMaxVertices = 65536;

struct RModelNodeEntry {
    std::u16string name;
    bool keepSeparate = false;  // never merged with the entry before it
    bool hasBones = false;
    bool hasNormals = false;
    std::uint32_t colorSetCount = 0;
    std::uint32_t texCoordSetCount = 0;
    std::uint32_t boneWeightCount = 0;            // weights per vertex, 0..8
    std::int32_t materialIndex = -1;              // -1: none
    std::vector<std::uint16_t> indices;           // three per triangle
    std::vector<std::array<float, 3>> positions;  // its length is the vertex count
    std::vector<std::array<float, 3>> normals;
    std::array<std::vector<std::array<float, 4>>, kModelStreamSets> colorSets;
    std::array<std::vector<std::array<float, 2>>, kModelStreamSets> texCoordSets;
    std::array<std::vector<float>, kModelStreamSets> boneWeights;
    std::array<std::vector<std::uint16_t>, kModelStreamSets> boneIndices;
    std::uint32_t blendMode = 0;  // 0: decided from the alpha when the node is made
    float alpha = 1.0f;
    std::string materialName;  // the OBJ reader's "usemtl" name, bytes as read

    std::size_t vertexCount() const { return positions.size(); }
};

struct RModelMaterial {
    using Colour = std::array<float, 4>;
    std::u16string name;
    RRef<RMaterial> material;  // made by createMeshNode when first needed
    // Made from the same entry for nodes whose shader id differs from material's (a material
    // shared by nodes of different vertex layouts), one per shader id.
    std::vector<RRef<RMaterial>> otherShaderMaterials;
    std::uint32_t textureCount = 0;                // not 0: the material has a texture
    std::array<std::int32_t, 8> textureIndices{};  // into the texture list, up to the count
    Colour ambient{0.5f, 0.5f, 0.5f, 1.0f};
    Colour diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    Colour specular{0.0f, 0.0f, 0.0f, 1.0f};
    Colour emission{0.0f, 0.0f, 0.0f, 1.0f};
    float power = 0.0f;
};

struct RModelTexture {
    std::u16string name;     // the texture's path
    RRef<RTexture> texture;  // loaded by the model loader
    std::uint32_t reserved = 0;
    std::uint32_t opacityKind = 1;  // 3 for LWO blocks of opacity type 0 or 3
    std::uint32_t filter = 1;       // 0 nearest, 1 linear
    std::uint32_t wrap = 0;         // 0 repeat, 1 clamp, 2 mirror
};

struct RModelBone {
    std::u16string name;
    RMatrix44 base;
    RMatrix44 inverse;
};

// The alphaTextureBlend value of createMeshNode that leaves textured nodes' blend mode alone.
inline constexpr int kNoBlendChange = 255;

class RModelData {
public:
    RModelData();
    ~RModelData();
    RModelData(const RModelData&) = delete;
    RModelData& operator=(const RModelData&) = delete;

    // Always a new entry; a later node of the same name takes the name over.
    std::int32_t addNode(std::u16string_view name);
    // The entry of that name, or a new one.
    std::int32_t addMaterial(std::u16string_view name);
    // The entry of that name (the texture passed is then dropped), or a new one holding it.
    std::int32_t addTexture(std::u16string_view name, RRef<RTexture> texture);
    std::int32_t addBone(std::u16string_view name);

    // Null outside the lists.
    RModelNodeEntry* node(std::int32_t index);
    RModelMaterial* material(std::int32_t index);
    RModelTexture* texture(std::int32_t index);
    RModelBone* bone(std::int32_t index);
    std::int32_t nodeCount() const { return std::int32_t(nodes_.entries.size()); }
    std::int32_t materialCount() const { return std::int32_t(materials_.entries.size()); }
    std::int32_t textureCount() const { return std::int32_t(textures_.entries.size()); }
    std::int32_t boneCount() const { return std::int32_t(bones_.entries.size()); }
    // Gives a node entry a new name, which then maps to it.
    void renameNode(std::int32_t index, std::u16string_view name);
    // -1 when no entry has the name.
    std::int32_t findNode(std::u16string_view name) const;
    std::int32_t findMaterial(std::u16string_view name) const;

    void clear();

    // Appends source to target when the source may be merged and their stream layouts agree and
    // the result stays within 16-bit indices; false, nothing changed, otherwise.
    static bool appendNode(RModelNodeEntry& target, const RModelNodeEntry& source);
    // Stable-sorts the nodes by material index and appends each node to the one before it of
    // the same material where appendNode allows.
    void mergeNodesByMaterial();
    // Drops the vertices no index uses; the kept ones stay in order and indices follow them.
    static void removeUnusedVertices(RModelNodeEntry& node);

    // The mesh of a node entry in the vertex format id (0 chooses from the streams). Null for
    // a missing entry, one without positions or indices, an index at or beyond the vertex count
    // or more vertices than 16-bit indices reach.
    RRef<RMesh> buildMesh(std::int32_t nodeIndex, int formatId);
    // A new material of that shader id (0: the render context's default) from the entry.
    static RRef<RMaterial> buildMaterial(const RModelMaterial& entry, int shaderId);
    // The entry's material of that shader id (see model_mesh_node.cpp); null when none could be
    // made.
    static RRef<RMaterial> materialOfShader(RModelMaterial& entry, int shaderId);
    // The mesh node of a node entry (see model_mesh_node.cpp); null when it cannot be built.
    // alphaTextureBlend kNoBlendChange leaves textured nodes' blend mode alone.
    RRef<RMeshNode> createMeshNode(std::int32_t nodeIndex, RRef<RTexture> texture, int shaderId,
                                   int alphaTextureBlend);

private:
    template <class Entry>
    struct NamedList {
        std::vector<std::unique_ptr<Entry>> entries;
        std::map<std::u16string, std::int32_t, std::less<>> names;
        Entry* at(std::int32_t index) const {
            return index >= 0 && std::size_t(index) < entries.size() ? entries[index].get()
                                                                     : nullptr;
        }
        std::int32_t find(std::u16string_view name) const {
            auto it = names.find(name);
            return it == names.end() ? -1 : it->second;
        }
        std::int32_t append(std::u16string_view name);
        std::int32_t findOrAppend(std::u16string_view name);
    };

    NamedList<RModelNodeEntry> nodes_;
    NamedList<RModelMaterial> materials_;
    NamedList<RModelTexture> textures_;
    NamedList<RModelBone> bones_;
};

// Appends the fan triangles (p0, pi, pi+1), or (p0, pi+1, pi) with flip, of a polygon; fewer
// than three corners append nothing.
void appendFanIndices(RModelNodeEntry& node, const std::uint16_t* polygon, std::size_t count,
                      bool flip);
// The same over 32-bit corners, each stored as its low 16 bits.
void appendFanIndices32(RModelNodeEntry& node, const std::vector<std::uint32_t>& polygon,
                        bool flip);
