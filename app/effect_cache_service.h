// The application's effect texture service: the effect texture cache over the data files, with
// the language and online state read from the application it is given, offered both to the
// application's set-up (LEffectCache) and to the anime sets, effects and shots
// (LEffectTextureService). Lives for the program's run; main thread only.
#pragma once

#include "game/app/effect_cache.h"
#include "game/shots/effect_texture_cache.h"
#include "game/shots/effect_texture_files.h"

class GameApp;

class LEffectCacheService final : public LEffectCache {
public:
    // The application is borrowed for the service's life.
    explicit LEffectCacheService(const GameApp& app);

    LEffectTextureCache& textures() { return cache_; }
    void releaseAll() override { cache_.releaseEffectTextures(); }
    // The common interface sheet for both languages; any other id for the current one, and
    // only when it is not cached yet.
    void preload(std::uint32_t id) override;

private:
    LEffectTextureFiles files_;
    LEffectTextureCache cache_{files_};
};
