#include "game/shots/effect_texture_files.h"

#include "engine/core/files/file_system.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/texture_loader.h"

RRef<RTexture> LEffectTextureFiles::loadFile(std::u16string_view path) {
    RRef<RTexture> texture =
        loadTexture(path, TEXTURE_FORMAT_FROM_FILE, 1,
                    fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ), nullptr, nullptr);
    return texture && texture->hasPixels() ? texture : nullptr;
}

RRef<RTexture> LEffectTextureFiles::whiteTexture() {
    if (RRenderContext* context = RRenderContext::instance()) return context->whiteTexture();
    // Made on the first call without a context, then kept and shared by later ones.
    if (!ownWhite_) ownWhite_ = makeSolidTexture(0xFFFFFFFF);
    return ownWhite_;
}
