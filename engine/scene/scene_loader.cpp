/*
 * Loads a scene by extension and returns its root node. A map file is read as an image, and the
 * loader then calls itself once for the scene document inside it. The document is parsed, loaded
 * as scene data and built into nodes, with failure at an earlier step giving null.
 */
#include "engine/scene/scene_loader.h"

#include "engine/core/files/file_loader.h"
#include "engine/core/files/memfs_image.h"
#include "engine/core/text/path_utils.h"
#include "engine/scene/scene_node.h"
#include "engine/scene/xscene_data.h"

RRef<RSceneNode> loadScene(std::u16string_view path, const RModelLoadSettings& settings,
                           bool* incomplete) {
    const std::u16string extension = pathExtensionLower(path);
    if (extension != u".rxscene" && extension != u".rscn") return {};
    RRef<RMemBlock> file =
        loadFile(settings.heapIndex, 4, settings.mode, settings.image, settings.body, path);
    if (!file) return {};
    if (extension == u".rscn") {
        RModelLoadSettings inImage = settings;
        inImage.image = file;
        // The body request belonged to the outer file; the inner document is to be read from the
        // image just loaded.
        inImage.body = nullptr;
        return loadScene(u"/index.rxscene", inImage, incomplete);
    }
    const RsonValue document = rsonLoad(file);
    if (document.isNull() || (document.kind() == RSON_BOOL && !document.toBool())) return {};
    RXSceneData scene;
    if (!scene.load(document)) return {};
    RRef<RSceneNode> root = scene.build(pathDirectory(path), settings);
    // Written only once a build was tried; the earlier returns leave the caller's flag as it was,
    // so it should be initialised.
    if (incomplete) *incomplete = scene.incomplete();
    return root;
}

RRef<RSceneNode> loadScene(RFileLoader& loader, std::u16string_view path,
                           RModelLoadSettings settings, bool* incomplete) {
    RFileSource source = loader.source(path);
    settings.mode = source.mode;
    settings.image = std::move(source.image);
    settings.body = source.body;
    return loadScene(source.path, settings, incomplete);
}
