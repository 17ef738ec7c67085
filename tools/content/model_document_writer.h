// Writer of model documents (".rmdl"): textures by path with filter and wrap, and meshes whose
// indices and vertices are stored as binary blocks (optionally RZ-compressed) in the layout of
// a named shader. Gives the document tree, written with writeRsonText or writeRsonBinary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/pack_value.h"

struct ModelTextureSpec {
    std::optional<std::u16string> filePath;  // none: no "filePath" key
    std::u16string filter = u"LINEAR";
    std::u16string wrap = u"REPEAT";
};

struct ModelMeshSpec {
    std::int32_t indexCount = 0;
    std::int32_t vertexCount = 0;
    std::u16string shaderName = u"SIMPLE_PC";
    std::vector<std::int32_t> textureIds;  // one "texture" element each
    std::vector<std::uint16_t> indices;    // written little-endian
    std::vector<std::uint8_t> vertices;    // already in the shader's layout
    bool compress = false;                 // both blocks as RZ blocks
};

struct ModelDocumentSpec {
    std::vector<ModelTextureSpec> textures;
    std::vector<ModelMeshSpec> meshes;
};

PackValue modelDocument(const ModelDocumentSpec& spec);

// Little-endian bytes of floats, for vertex blocks: positions, colours and so on in layout order.
std::vector<std::uint8_t> floatBytes(const std::vector<float>& values);
