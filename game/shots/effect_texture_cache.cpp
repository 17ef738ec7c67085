/*
 * Each call turns an id into an entry of a fixed array that holds a use count and a texture.
 * Acquiring resolves the id by language and online play, loads the file if the entry is empty and
 * counts a use, while looking up only reads the entry. releaseEffectTextureUse and useCount index
 * the array directly, so they need the id as already resolved.
 */
#include "game/shots/effect_texture_cache.h"

#include <limits>

std::uint32_t LEffectTextureCache::resolve(std::uint32_t id, std::int32_t language) const {
    if (language == kTextureLanguageCurrent) language = host_.currentLanguage();
    return resolveEffectTextureId(id, language, host_.networked());
}

RRef<RTexture> LEffectTextureCache::loadFile(std::uint32_t resolvedId) {
    const char16_t* path = kEffectTexturePaths[resolvedId];
    if (!path) return nullptr;
    RRef<RTexture> texture = host_.loadFile(path);
    if (!texture) return nullptr;
    // Ids above 221 are interface sheets and take the host's scale, 3 by default; sprites keep 1.
    const float scale = resolvedId > kLastEffectSpriteId ? host_.sheetScale() : 1.0f;
    texture->setDisplayScale(scale, scale);
    return texture;
}

RRef<RTexture> LEffectTextureCache::acquireEffectTexture(std::uint32_t id, std::int32_t language) {
    if (id >= kEffectTextureIdCount) return nullptr;
    const std::uint32_t resolved = resolve(id, language);
    Entry& entry = entries_[resolved];
    if (!entry.texture) entry.texture = loadFile(resolved);
    // The count stops at its maximum, since wrapping to 0 would let a single release drop a
    // texture still in use.
    if (entry.uses != std::numeric_limits<std::uint32_t>::max()) ++entry.uses;
    return entry.texture;
}

RRef<RTexture> LEffectTextureCache::preloadEffectTexture(std::uint32_t id, bool bothLanguages) {
    if (id >= kEffectTextureIdCount) return nullptr;
    if (!bothLanguages) return acquireEffectTexture(id, kTextureLanguageCurrent);
    // Both acquisitions count. An id without language versions, such as 19, resolves to the same
    // entry twice and gains two uses.
    RRef<RTexture> english = acquireEffectTexture(id, kTextureLanguageEnglish);
    RRef<RTexture> japanese = acquireEffectTexture(id, kTextureLanguageJapanese);
    return host_.currentLanguage() == kTextureLanguageJapanese ? japanese : english;
}

RRef<RTexture> LEffectTextureCache::getEffectTexture(std::uint32_t id, bool fallback,
                                                     std::int32_t language) {
    if (id >= kEffectTextureIdCount) return nullptr;
    const Entry& entry = entries_[resolve(id, language)];
    if (entry.texture || !fallback) return entry.texture;
    return host_.whiteTexture();
}

void LEffectTextureCache::releaseEffectTextureUse(std::uint32_t id) {
    if (id >= kEffectTextureIdCount) return;
    Entry& entry = entries_[id];
    if (entry.uses > 0) --entry.uses;
    if (entry.uses == 0) entry.texture = nullptr;
}

void LEffectTextureCache::releaseEffectTextures() {
    for (Entry& entry : entries_) {
        entry.uses = 0;
        entry.texture = nullptr;
    }
}

std::uint32_t LEffectTextureCache::useCount(std::uint32_t id) const {
    return id < kEffectTextureIdCount ? entries_[id].uses : 0;
}
