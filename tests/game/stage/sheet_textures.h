// The generated interface sheet as the stage's effect textures: a texture made from an RGBA image
// and an effect texture service that hands it out for the given ids, and a test of which sheet
// pixels show unchanged when drawn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/texture.h"
#include "game/anime/anime_sets.h"
#include "tools/samplegen/rgba_image.h"

// An effect texture service that hands out, preloaded or not, the texture `pick` gives for an id,
// in the first language and without online play.
class PickedEffectTextures : public LEffectTextureService {
public:
    RRef<RTexture> preloadEffectTexture(std::uint32_t id, bool) override { return pick(id); }
    RRef<RTexture> getEffectTexture(std::uint32_t id, bool, std::int32_t) override {
        return pick(id);
    }
    void releaseEffectTextureUse(std::uint32_t) override {}
    std::int32_t language() const override { return 0; }
    bool onlinePlayActive() const override { return false; }

protected:
    virtual RRef<RTexture> pick(std::uint32_t id) const = 0;
};

class SheetTextures final : public PickedEffectTextures {
public:
    SheetTextures(std::initializer_list<std::uint32_t> ids = {223, 238}) : ids_(ids) {}

    RRef<RTexture> sheet;

private:
    RRef<RTexture> pick(std::uint32_t id) const override {
        return std::find(ids_.begin(), ids_.end(), id) != ids_.end() ? sheet : nullptr;
    }

    std::vector<std::uint32_t> ids_;
};

inline RRef<RTexture> textureOf(const RgbaImage& image) {
    RRef<RTexture> texture = makeRef<RTexture>();
    const auto w = std::uint16_t(image.width()), h = std::uint16_t(image.height());
    texture->create(w, h, w, h, 1, 1);
    std::uint8_t* pixels = texture->lockPixels();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgba c = image.at(x, y);
            std::uint8_t* p = pixels + y * texture->rowPitch() + x * 4;
            p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
        }
    texture->unlockPixels(pixels);
    return texture;
}

// Whether the pixel (x, y) and its eight neighbours are opaque and share one colour (summed channel
// differences of at most 6): a pixel that filtering at picture edges leaves unchanged.
inline bool uniformAt(const RgbaImage& image, int x, int y) {
    const Rgba c = image.at(x, y);
    if (c.a < 255) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Rgba n = image.at(x + dx, y + dy);
            if (n.a < 255 || std::abs(n.r - c.r) + std::abs(n.g - c.g) + std::abs(n.b - c.b) > 6)
                return false;
        }
    return true;
}
