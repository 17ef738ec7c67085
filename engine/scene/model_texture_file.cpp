/*
 * Turns one image file into a texture, with null as the single answer for every failed step.
 */
#include "engine/core/memory/heap.h"
#include "engine/scene/model_texture_file_local.h"

RRef<RTexture> loadModelTextureFile(std::u16string_view path, int formatIndex,
                                    std::uint8_t directDecode, std::uint32_t mode,
                                    const RRef<RMemBlock>& image, RFileRequest* body) {
    RRef<RMemBlock> file = loadFile(HEAP_MAIN, 4, mode, image, body, path);
    if (!file) return nullptr;
    RRef<RTexture> texture = makeRef<RTexture>();
    // A load that succeeds but leaves no pixels also counts as a failure.
    return texture->load(file, formatIndex, directDecode) && texture->hasPixels() ? texture
                                                                                  : nullptr;
}
