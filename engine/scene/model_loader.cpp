/*
 * Loads a model file, picks the reader by extension and hangs the resulting mesh nodes under a
 * parent. An ".rmdl" document is built straight into nodes; the other formats first fill an
 * RModelData that lives for one call, after which textures are loaded and the entries turned into
 * mesh nodes. One settings object travels through all steps, so material libraries and textures
 * are read with the same mode, image and body as the model. The overload with a file loader fills
 * in those three and then calls the other.
 */
#include "engine/scene/model_loader.h"

#include "engine/core/files/file_loader.h"
#include "engine/core/files/memfs_image.h"
#include "engine/core/rson/rson_value.h"
#include "engine/core/text/path_utils.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/texture_loader.h"
#include "engine/scene/exchange_model.h"
#include "engine/scene/lwo_reader.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/model_data.h"
#include "engine/scene/obj_reader.h"

namespace {

RRef<RMemBlock> readModelFile(std::u16string_view path, const RModelLoadSettings& settings) {
    return loadFile(settings.heapIndex, 4, settings.mode, settings.image, settings.body, path);
}

bool loadModelDocument(RNode& parent, std::u16string_view path,
                       const RModelLoadSettings& settings) {
    RRef<RMemBlock> file = readModelFile(path, settings);
    if (!file) return false;
    const RsonValue document = rsonLoad(file);
    // A null value and a plain false both end the load, before any texture is read.
    if (document.isNull() || (document.kind() == RSON_BOOL && !document.toBool())) return false;
    // Textures come first because the meshes refer to them by position in this list. Relative
    // paths start from the model's own folder.
    const auto textures = loadTextureList(document, settings, pathDirectory(path));
    return buildModelFromDocument(parent, document, textures, settings.shaderId);
}

// Reads an OBJ file and the MTL library it names; false when either cannot be read.
bool readObj(RModelData& model, std::u16string_view path, const RModelLoadSettings& settings) {
    RRef<RMemBlock> file = readModelFile(path, settings);
    if (!file) return false;
    RObjReader reader(model);
    const std::u16string library =
        reader.parseObj(file->data(), file->size(), path, settings.flags);
    // An empty result means that there is no library to read, and the OBJ data alone is enough.
    if (library.empty()) return true;
    RRef<RMemBlock> mtl = readModelFile(library, settings);
    // The container is already filled at this point, but loadModel returns before attachNodes, so
    // nothing reaches the parent.
    if (!mtl) return false;
    reader.parseMtl(mtl->data(), mtl->size());
    return true;
}

// The texture of a texture entry: black for an empty name, else loaded from the model's folder
// (from <stem>.rtx in the file's own format with MODEL_LOAD_RTX_TEXTURES).
void loadEntryTexture(RModelTexture& entry, std::u16string_view folder,
                      const RModelLoadSettings& settings) {
    if (entry.name.empty()) {
        RRenderContext* context = RRenderContext::instance();
        entry.texture = context ? context->blackTexture() : nullptr;
        return;
    }
    std::u16string path =
        isAbsolutePath(entry.name) ? entry.name : joinPath(folder, entry.name, u"/");
    int format = settings.formatIndex;
    if (settings.flags & MODEL_LOAD_RTX_TEXTURES) {
        // Only the extension changes: "wall.png" is looked for as "wall.rtx" in the same folder.
        path = joinPath(pathDirectory(path), pathStem(path) + u".rtx", u"/");
        format = TEXTURE_FORMAT_FROM_FILE;
    }
    entry.texture = loadTexture(path, format, settings.directDecode, settings.mode, settings.image,
                                settings.body);
    // A failed load leaves the entry's texture null, and loadNodeTextures tries it again for the
    // next node that uses it.
    if (entry.texture) {
        entry.texture->setFilter(std::uint8_t(entry.filter));
        entry.texture->setWrap(std::uint8_t(entry.wrap));
    }
}

// Goes through the nodes rather than the texture list, so a texture that no node uses is not
// loaded. Only the first texture of a material counts, and an entry that already holds one is
// skipped. A node with material index -1 gets a null material and is passed over.
void loadNodeTextures(RModelData& model, std::u16string_view folder,
                      const RModelLoadSettings& settings) {
    for (std::int32_t i = 0; i < model.nodeCount(); ++i) {
        const RModelMaterial* material = model.material(model.node(i)->materialIndex);
        if (!material || material->textureCount == 0) continue;
        RModelTexture* texture = model.texture(material->textureIndices[0]);
        if (texture && !texture->texture) loadEntryTexture(*texture, folder, settings);
    }
}

void attachNodes(RNode& parent, RModelData& model, std::u16string_view path,
                 const RModelLoadSettings& settings) {
    // Must run before the loop below, so that the entries hold their textures when createMeshNode
    // makes the nodes.
    loadNodeTextures(model, pathDirectory(path), settings);
    int blend = kNoBlendChange;
    // Alpha blending wins when both flags are set; with neither, the value stays kNoBlendChange.
    if (settings.flags & MODEL_LOAD_ALPHA_BLEND)
        blend = 1;
    else if (settings.flags & MODEL_LOAD_ALPHA_TEST)
        blend = 8;
    for (std::int32_t i = 0; i < model.nodeCount(); ++i) {
        RRef<RMeshNode> node = model.createMeshNode(i, nullptr, settings.shaderId, blend);
        // An entry that cannot be built is left out; the rest are still attached and the load
        // still succeeds.
        if (node) parent.addChild(node);
    }
}

}  // namespace

// The extension is compared in lower case, so "ROOM.OBJ" is read as ".obj". An unknown extension
// fails before anything is read.
bool loadModel(RNode& parent, std::u16string_view path, const RModelLoadSettings& settings) {
    const std::u16string extension = pathExtensionLower(path);
    if (extension == u".rmdl") return loadModelDocument(parent, path, settings);
    RModelData model;
    if (extension == u".rxmodel" || extension == u".lwo") {
        // A missing file builds nothing and is no failure.
        if (RRef<RMemBlock> file = readModelFile(path, settings)) {
            const bool read = extension == u".lwo" ? RLwoReader(model).read(
                                                         file->data(), file->size(), settings.flags)
                                                   : readExchangeModel(file, model);
            if (!read) return false;
        }
    } else if (extension == u".obj") {
        if (!readObj(model, path, settings)) return false;
    } else {
        return false;
    }
    // Also reached with an empty container when an ".rxmodel" or ".lwo" file is missing: no node
    // is added and the result is true. A missing ".obj" or ".rmdl" gives false instead.
    attachNodes(parent, model, path, settings);
    return true;
}

// The settings are taken by value because mode, image and body are replaced by those of the source
// found.
bool loadModel(RFileLoader& loader, RNode& parent, std::u16string_view path,
               RModelLoadSettings settings) {
    RFileSource source = loader.source(path);
    settings.mode = source.mode;
    settings.image = std::move(source.image);
    settings.body = source.body;
    // The source's path replaces the one passed in, so the extension and the model's folder are
    // taken from it.
    return loadModel(parent, source.path, settings);
}
