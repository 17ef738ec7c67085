#include "game/ui/screen_veil.h"

#include "game/ui/anime_text_layer.h"

namespace {
constexpr std::uint16_t kVeilSet = 26, kVeilFrame = 0;
constexpr float kDisplayWidth = 400.0f, kDisplayHeight = 240.0f;
}  // namespace

RRef<LAnimeSprite> makeScreenVeil(std::int16_t screenId, std::int32_t priority, float alpha) {
    RRef<LAnimeSprite> veil = makeRef<LAnimeSprite>(screenId, priority);
    veil->animeId = kVeilSet;
    veil->position = kVeilFrame;
    veil->applyFrame();
    veil->setColor(0.0f, 0.0f, 0.0f, alpha);
    // The frame keeps its own rectangle of the sheet and is scaled over the display.
    std::uint16_t width = 0, height = 0;
    if (animeFrameSize(nullptr, kVeilSet, kVeilFrame, width, height) && width > 0 && height > 0)
        veil->setScale(kDisplayWidth / float(width), kDisplayHeight / float(height));
    return veil;
}
