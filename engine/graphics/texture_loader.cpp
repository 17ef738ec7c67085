/*
 * Reads an image file whole and decodes it into a new texture. The two overloads differ only in
 * where the bytes come from; both end in textureFromFile, which turns a missing file or a failed
 * decode into null.
 */
#include "engine/graphics/texture_loader.h"

#include "engine/core/memory/heap.h"

namespace {

RRef<RTexture> textureFromFile(const RRef<RMemBlock>& file, int formatIndex,
                               std::uint8_t directDecode) {
    if (!file) return nullptr;
    RRef<RTexture> texture = makeRef<RTexture>();
    texture->load(file, formatIndex, directDecode);
    // Pixels, not load's result, decide success.
    return texture->hasPixels() ? texture : nullptr;
}

}  // namespace

RRef<RTexture> loadTexture(std::u16string_view path, int formatIndex, std::uint8_t directDecode,
                           std::uint32_t mode, const RRef<RMemBlock>& image, RFileRequest* body) {
    return textureFromFile(loadFile(HEAP_MAIN, 4, mode, image, body, path), formatIndex,
                           directDecode);
}

RRef<RTexture> loadTexture(RFileLoader& loader, std::u16string_view path, int formatIndex,
                           std::uint8_t directDecode) {
    return textureFromFile(loader.loadFile(path, HEAP_MAIN, 4), formatIndex, directDecode);
}
