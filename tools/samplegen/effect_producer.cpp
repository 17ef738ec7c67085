// The effect textures (ids 1-221 of the effect texture table): the round shadow, the shots'
// pictures (shot_art.h), and white or lightly tinted pictures that the effects colour themselves,
// drawn by kind (glows, rings, smoke, sparks, slashes, stones, markers, circles, digits and the
// hit label), the item sheet (item_art.h), small and the same on every run.
#include <cmath>
#include <string>

#include "game/shots/effect_texture_table.h"
#include "tools/content/rtex_writer.h"
#include "tools/samplegen/item_art.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/shot_art.h"

namespace effect_producer {

constexpr Rgba kWhite{255, 255, 255, 255};

RgbaImage roundShadow() {
    constexpr int kSize = 64;
    RgbaImage image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d =
                std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
            const float a = d >= 1.0f ? 0.0f : 0.6f * (1.0f - d * d);
            image.set(x, y, {0, 0, 0, std::uint8_t(std::lround(a * 255.0f))});
        }
    }
    return image;
}

// A soft round glow: alpha falls from the centre to the edge with the power given.
RgbaImage glow(int size, float power, Rgba tint = kWhite) {
    RgbaImage image(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = d >= 1 ? 0 : std::pow(1 - d, power);
            image.set(x, y, {tint.r, tint.g, tint.b, std::uint8_t(std::lround(a * 255))});
        }
    return image;
}

// A ring of the given width (fraction of the radius).
RgbaImage ring(int size, float width) {
    RgbaImage image(size, size);
    const float c = size / 2.0f, outer = c - 1, inner = outer * (1 - width);
    image.fill(
        [=](float x, float y) {
            const float d = std::hypot(x - c, y - c);
            return std::max(d - outer, inner - d);
        },
        {0, 0, float(size), float(size)}, kWhite);
    return image;
}

RgbaImage magicCircle(int size) {
    RgbaImage image = ring(size, 0.08f);
    const float c = size / 2.0f, r = c * 0.8f;
    const Rgba line{255, 255, 255, 200};
    for (int k = 0; k < 5; ++k) {
        const float a0 = float(k) * 2.5132741f, a1 = float(k + 2) * 2.5132741f;
        image.fill(capsuleShape(c + r * std::sin(a0), c - r * std::cos(a0), c + r * std::sin(a1),
                                c - r * std::cos(a1), 0.8f),
                   {0, 0, float(size), float(size)}, line);
    }
    return image;
}

RgbaImage slash(int size, bool curved) {
    RgbaImage image(size, size);
    const float c = size / 2.0f;
    if (curved)
        image.fill(
            [=](float x, float y) {
                const float d = std::hypot(x - c, y - size);
                return std::max(std::fabs(d - c * 1.2f) - 1.5f, y - c * 1.4f);
            },
            {0, 0, float(size), float(size)}, kWhite);
    else
        image.fill(capsuleShape(c, 2, c, size - 2.0f, 2.5f), {0, 0, float(size), float(size)},
                   kWhite);
    return image;
}

RgbaImage stone(int size, int variant) {
    RgbaImage image(size, size);
    const float s = float(size);
    image.fillOutlined(roundRectShape(s * 0.2f + float(variant), s * 0.25f, s * 0.8f,
                                      s * 0.8f - float(variant), s * 0.15f),
                       {0, 0, s, s}, {150, 140, 130, 255}, {80, 70, 60, 255}, 1.5f);
    return image;
}

RgbaImage target(int size) {
    RgbaImage image = ring(size, 0.15f);
    const float c = size / 2.0f;
    image.fill(capsuleShape(c, 1, c, size - 1.0f, 1.0f), {0, 0, float(size), float(size)}, kWhite);
    image.fill(capsuleShape(1, c, size - 1.0f, c, 1.0f), {0, 0, float(size), float(size)}, kWhite);
    return image;
}

// The seven segments of a digit, 1 bit each from the top one clockwise, the middle last.
constexpr std::uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void segments(RgbaImage& image, std::uint8_t bits, float left, float top, float w, float h,
              float r = 2.0f) {
    const float m = top + h / 2, b = top + h, rgt = left + w;
    const float seg[7][4] = {{left, top, rgt, top}, {rgt, top, rgt, m}, {rgt, m, rgt, b},
                             {left, b, rgt, b},     {left, m, left, b}, {left, top, left, m},
                             {left, m, rgt, m}};
    for (int i = 0; i < 7; ++i)
        if (bits & (1 << i))
            image.fillOutlined(capsuleShape(seg[i][0], seg[i][1], seg[i][2], seg[i][3], r),
                               {0, 0, float(image.width()), float(image.height())}, kWhite,
                               {60, 20, 0, 255}, 1.0f);
}

// The hit counter places its digits 10 pixels apart (0.05 of its size at 0.005 units a pixel)
// and its label's centre 20 pixels right of the ones digit's and 4 lower: each digit keeps to
// the 9 middle columns of its picture, and the label's letters begin 10 columns right of its
// left edge, clear of the ones digit, their foot on the digits' foot.
RgbaImage digit(int d) {
    RgbaImage image(24, 32);
    segments(image, kSegments[d], 10, 8, 4, 16, 1.5f);
    return image;
}

// "HIT" in strokes, in the picture's right part.
RgbaImage hitLabel() {
    RgbaImage image(48, 32);
    const ShapeBounds all{0, 0, 48, 32};
    const Rgba rim{60, 20, 0, 255};
    auto stroke = [&](float x0, float y0, float x1, float y1) {
        image.fillOutlined(capsuleShape(x0, y0, x1, y1, 1.5f), all, kWhite, rim, 1.0f);
    };
    stroke(13, 8, 13, 20);  // H
    stroke(19, 8, 19, 20);
    stroke(13, 14, 19, 14);
    stroke(25, 8, 25, 20);  // I
    stroke(30, 8, 39, 8);   // T
    stroke(34.5f, 8, 34.5f, 20);
    return image;
}

RgbaImage pictureOf(std::uint32_t id) {
    if (std::optional<RgbaImage> shot = shotPicture(id)) return *shot;
    if (id == kTexRoundShadow) return roundShadow();
    if (id == kTexItemSheet) return drawItemSheet();
    if (id >= 200 && id <= 209) return digit(int(id - 200));
    if (id == kTexHitCountLabel) return hitLabel();
    if (id == kTexWhiteSmoke) return glow(32, 0.6f);
    if (id == kTexShockRing || id == 33) return ring(64, id == 33 ? 0.35f : 0.15f);
    if (id == kTexMagicCircle) return magicCircle(64);
    if (id == 34 || id == 35) return slash(32, id == 35);
    if (id >= 36 && id <= 40) return stone(id == 40 ? 32 : 16, int(id - 36));
    if (id == 41 || id == 42) return target(32);
    if (id == kTexParticle1 || id == kTexParticle2) return glow(16, id == 30 ? 2.0f : 1.0f);
    if (id >= 21 && id <= 23) return glow(32, 3.0f - float(id - 21) * 0.5f);
    // Flares, auras, bombs, items and the rest: glows whose size and falloff vary with the id.
    return glow(id % 2 ? 32 : 16, 1.0f + float(id % 5) * 0.4f);
}

}  // namespace effect_producer

void produceEffects(SampleRoot& root) {
    using namespace effect_producer;
    for (std::uint32_t id = 1; id <= kLastEffectSpriteId; ++id) {
        const RgbaImage image = pictureOf(id);
        const std::u16string path = kEffectTexturePaths[id];
        root.add(std::string(path.begin(), path.end()),
                 writeRtexRgba8888(std::uint16_t(image.width()), std::uint16_t(image.height()),
                                   image.bytes()));
    }
}
