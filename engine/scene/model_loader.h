// Model loading: loadModel reads a model file (".rmdl" model document, ".rxmodel" exchange
// model, ".lwo" LightWave object, ".obj" Wavefront object with its MTL library; the extension
// chooses, in any case) and attaches one mesh node per mesh under a parent node. The model
// document's own parts are public for the scene builder. Main thread only (creates OpenGL
// objects and scene nodes); file reads wait for the file thread.
//
//   RModelLoadSettings settings;
//   settings.textureServer = server.get();  // ".rmdl" textures are shared through it
//   if (!loadModel(*world, u"/map/room.obj", settings)) ...
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/files/file_loader.h"
#include "engine/core/files/file_request.h"
#include "engine/core/files/file_system.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_format.h"

class RNode;
class RsonValue;
class RTextureServer;

// Flag word bits of a model load beside the reader options (obj_reader.h, lwo_reader.h).
enum ModelLoadFlags : std::uint32_t {
    MODEL_LOAD_RTX_TEXTURES = 0x10,  // container formats: textures are read from <stem>.rtx
    MODEL_LOAD_ALPHA_BLEND = 0x20,   // textured nodes whose texture has alpha blend (mode 1)
    MODEL_LOAD_ALPHA_TEST = 0x40,    // ... or alpha-test (mode 8)
};

// The settings every load passes on unchanged.
struct RModelLoadSettings {
    std::uint32_t flags = 0;
    int formatIndex = TEXTURE_FORMAT_FROM_FILE;
    std::uint8_t directDecode = 1;
    std::uint32_t mode = fileMode(FILE_LOCATION_SAVE_OR_DATA, 0);
    RRef<RMemBlock> image;                    // a memory file system image, or none: disk
    RFileRequest* body = nullptr;             // the image's body request, or none
    int shaderId = 0;                         // 0: each mesh's own
    int heapIndex = 0;                        // model files are read into it
    RTextureServer* textureServer = nullptr;  // ".rmdl" only; borrowed for the call
};

// True when the model was read; its nodes are attached under parent. A missing ".lwo" or
// ".rxmodel" file attaches nothing and answers true; a missing ".obj" or ".rmdl" file, an
// unreadable document, a reader failure or another extension answers false.
bool loadModel(RNode& parent, std::u16string_view path, const RModelLoadSettings& settings);
// The same through a file loader: its source of path (resolved path, mode, image and body
// request) replaces those of settings.
bool loadModel(RFileLoader& loader, RNode& parent, std::u16string_view path,
               RModelLoadSettings settings);

// One texture (or null) per element of the document's "texture" array; relative paths are
// joined to baseFolder. With a texture server, a texture of the same name is shared.
std::vector<RRef<RTexture>> loadTextureList(const RsonValue& document,
                                            const RModelLoadSettings& settings,
                                            std::u16string_view baseFolder);
// Builds and attaches a mesh node per element of the document's "node" array; false when it is
// no array or a mesh cannot be built (the nodes built before stay attached).
bool buildModelFromDocument(RNode& parent, const RsonValue& document,
                            const std::vector<RRef<RTexture>>& textures, int shaderId);
// The shader id of a platform family member mapped to the one the engine draws with.
int mapShaderFamily(int shaderId);
