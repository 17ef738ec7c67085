// The effect texture cache's host in the program: textures read from the data location, the
// render context's white texture (an own white square while no context exists), and the
// language and online state read through the two functions the application gives. Main thread
// only.
//
//   LEffectTextureFiles files([&app] { return app.language(); }, [&app] { return app.online(); });
//   LEffectTextureCache cache(files);
#pragma once

#include <functional>

#include "game/shots/effect_texture_cache.h"

class LEffectTextureFiles final : public LEffectTextureHost {
public:
    // sheetScale: pixels per display unit of the interface sheets in the data read.
    LEffectTextureFiles(std::function<std::int32_t()> language, std::function<bool()> networked,
                        float sheetScale = 3.0f)
        : language_(std::move(language)),
          networked_(std::move(networked)),
          sheetScale_(sheetScale) {}

    std::int32_t currentLanguage() const override { return language_ ? language_() : 0; }
    bool networked() const override { return networked_ && networked_(); }
    RRef<RTexture> loadFile(std::u16string_view path) override;
    RRef<RTexture> whiteTexture() override;
    float sheetScale() const override { return sheetScale_; }

private:
    std::function<std::int32_t()> language_;
    std::function<bool()> networked_;
    float sheetScale_;
    RRef<RTexture> ownWhite_;
};
