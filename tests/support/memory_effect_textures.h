// Small in-memory effect textures for every sprite id, installed as the effect texture service
// while the object lives, so that the fighters' shots and effects can be made in the fight
// harness. Make it before the harness (a base class listed first) so that it outlives the
// harness's world.
#pragma once

#include <string_view>

#include "game/shots/effect_texture_cache.h"

class MemoryEffectTextures : public LEffectTextureHost {
public:
    MemoryEffectTextures() {
        setEffectTextureService(&cache_);
        for (std::uint32_t id = 1; id <= kLastEffectSpriteId; ++id)
            cache_.preloadEffectTexture(id, false);
    }
    ~MemoryEffectTextures() override { setEffectTextureService(nullptr); }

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
