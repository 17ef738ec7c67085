// Small in-memory effect textures for every sprite id, so that the fighters' tests can make
// sprite shots and effects. Derive a fixture from it before the fight harness, so that the
// textures outlive the harness's world (the base is made first and dropped last).
#pragma once

#include "game/shots/effect_texture_cache.h"

class FighterTestTextures : public LEffectTextureHost {
public:
    FighterTestTextures() {
        setEffectTextureService(&cache_);
        for (std::uint32_t id = 1; id <= kLastEffectSpriteId; ++id)
            cache_.preloadEffectTexture(id, false);
    }
    ~FighterTestTextures() override { setEffectTextureService(nullptr); }

    std::int32_t currentLanguage() const override { return 0; }
    bool networked() const override { return false; }
    RRef<RTexture> loadFile(std::u16string_view) override { return texture(32, 16); }
    RRef<RTexture> whiteTexture() override { return texture(8, 8); }

private:
    static RRef<RTexture> texture(std::uint16_t w, std::uint16_t h) {
        RRef<RTexture> t = makeRef<RTexture>();
        t->createPixels(w, h);
        return t;
    }
    LEffectTextureCache cache_{*this};
};
