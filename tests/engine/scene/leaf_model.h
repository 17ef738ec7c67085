// A small model for the scene and map tests: a model document of one textured unit square whose
// texture is "leaf.rtex" (vertex layout of SIMPLE_PC), and a one-colour texture for it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/content/model_document_writer.h"
#include "tools/content/rson_binary_writer.h"
#include "tools/content/rtex_writer.h"

// A 4 x 4 texture of one colour.
inline std::vector<std::uint8_t> solidRtex(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    return writeRtex(4, 4, 2, 32, pixels);
}

inline std::vector<std::uint8_t> leafModel() {
    ModelDocumentSpec spec;
    spec.textures.push_back({u"leaf.rtex"});
    ModelMeshSpec mesh;
    mesh.indexCount = 6;
    mesh.vertexCount = 4;
    mesh.textureIds = {0};
    mesh.indices = {0, 1, 2, 0, 3, 1};
    mesh.vertices = floatBytes({-0.5f, -0.5f, 0, 1, 1, 1, 1, 0, 1,  //
                                0.5f,  0.5f,  0, 1, 1, 1, 1, 1, 0,  //
                                -0.5f, 0.5f,  0, 1, 1, 1, 1, 0, 0,  //
                                0.5f,  -0.5f, 0, 1, 1, 1, 1, 1, 1});
    spec.meshes.push_back(mesh);
    return writeRsonBinary(modelDocument(spec));
}
