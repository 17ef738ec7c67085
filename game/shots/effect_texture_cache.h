// The effect texture cache: one entry per effect texture id, each a use count and the texture,
// loaded on the first acquisition of its id and kept until releaseEffectTextures (or until
// releaseEffectTextureUse takes its last use). Effects and shots only look textures up
// (getEffectTexture), so play never reads a file: the application preloads every sprite at
// set-up. What the cache needs of the application (the language, online play, reading a file,
// the white texture) comes through LEffectTextureHost. Every texture returned is a new counted
// reference the caller holds. Main thread only.
//
//   LEffectTextureCache cache(host);
//   setEffectTextureService(&cache);
//   cache.preloadEffectTexture(kTexCommonUiSheet, true);  // both languages
//   RRef<RTexture> flare = cache.getEffectTexture(kTexFlare, true, kTextureLanguageCurrent);
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/texture.h"
#include "game/anime/anime_sets.h"
#include "game/shots/effect_texture_table.h"

class LEffectTextureHost {
public:
    virtual ~LEffectTextureHost() = default;
    // 0 English, 1 Japanese.
    virtual std::int32_t currentLanguage() const = 0;
    // True while the play state's connect mode is not 0.
    virtual bool networked() const = 0;
    // The texture of the file at path, or null when it is missing or unreadable.
    virtual RRef<RTexture> loadFile(std::u16string_view path) = 0;
    // The small white texture handed out for ids that are not cached.
    virtual RRef<RTexture> whiteTexture() = 0;
    // Pixels per display unit of the interface sheets (ids 222-251): the game's sheets are drawn
    // at three times the size their frames name.
    virtual float sheetScale() const { return 3.0f; }
};

class LEffectTextureCache final : public LEffectTextureService {
public:
    // The host is borrowed for the cache's life.
    explicit LEffectTextureCache(LEffectTextureHost& host) : host_(host) {}
    ~LEffectTextureCache() override { releaseEffectTextures(); }

    // The cached texture of the resolved id, loading it when the entry is empty, with one more
    // use counted (also when the load failed: the next acquisition tries again).
    RRef<RTexture> acquireEffectTexture(std::uint32_t id, std::int32_t language);
    // Acquires id for the current language, or for both and returns the current one's.
    RRef<RTexture> preloadEffectTexture(std::uint32_t id, bool bothLanguages) override;
    // The cached texture of the resolved id; never loads. An empty entry gives null, or the
    // white texture with fallback. Ids of 252 and above give null.
    RRef<RTexture> getEffectTexture(std::uint32_t id, bool fallback,
                                    std::int32_t language) override;
    void releaseEffectTextureUse(std::uint32_t id) override;
    std::int32_t language() const override { return host_.currentLanguage(); }
    bool onlinePlayActive() const override { return host_.networked(); }

    // Empties every entry: use counts 0, textures released.
    void releaseEffectTextures();
    // The use count of an entry (a resolved id); 0 for ids of 252 and above.
    std::uint32_t useCount(std::uint32_t id) const;

private:
    struct Entry {
        std::uint32_t uses = 0;  // acquisitions, saturating
        RRef<RTexture> texture;
    };

    std::uint32_t resolve(std::uint32_t id, std::int32_t language) const;
    RRef<RTexture> loadFile(std::uint32_t resolvedId);

    LEffectTextureHost& host_;
    std::array<Entry, kEffectTextureIdCount> entries_;
};
