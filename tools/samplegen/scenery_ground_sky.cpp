// Ground tiles and skies of the quests' maps (scenery_art.h). Both repeat across: every pattern's
// period divides the picture's width, and scattered details are found by wrapped distances.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/samplegen/scenery_art.h"

namespace scenery_ground_sky {

// One full turn in radians, so that sin(x * kTurn / p) repeats every p pixels.
constexpr float kTurn = 6.2831853f;
// The fixed periods in the ground patterns below are 16 and 32 pixels, and the stones use a 4 x 4
// grid, so a size that is not a multiple of 32 would show a join at the tile's edges.
constexpr int kTile = 64;

// Mixes three numbers into 32 scattered bits; unsigned overflow wraps, which the mixing relies on.
// Each argument has its own multiplier, so swapping two of them gives a different value, and
// callers use fixed second arguments (5, 9, 11, 12...) to draw unrelated numbers from one seed.
std::uint32_t hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h =
        a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// 0..1 from a cell and the seed.
float unit(int a, int b, int seed) {
    // The low 16 bits over 65535 include both ends: 0 and exactly 1 can come out.
    return float(hash(std::uint32_t(a), std::uint32_t(b), std::uint32_t(seed)) & 0xFFFF) / 65535.0f;
}

// The shorter way round a circle of the given length, from 0 to period / 2. With a period of 64, a
// difference of 60 or -60 gives 4, so a point near the right edge also counts as near the left
// one.
float wrapped(float d, float period) {
    d = std::fmod(std::fabs(d), period);
    return std::min(d, period - d);
}

// The nearest and second nearest of a jittered 4 x 4 grid of points, on the torus of the tile.
struct Cells {
    // Both start far beyond any distance on the tile, so the first two points tested always
    // replace them.
    float first = 1e9f, second = 1e9f;
    int id = 0;
};
// Tests all 16 points for each pixel. Because the distances are wrapped, a pixel at one edge sees
// the points beyond the opposite edge, and the stones continue across the join.
Cells cellsAt(float x, float y, int seed) {
    constexpr int kGrid = 4, kCell = kTile / kGrid;
    Cells c;
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            // Each point stays between 0.2 and 0.8 of its 16-pixel cell, so two points cannot fall
            // together.
            const float px = (float(gx) + 0.2f + 0.6f * unit(gx, gy, seed)) * kCell;
            // The swapped arguments alone would repeat the x jitter wherever gx equals gy; the
            // shifted seed keeps the two apart.
            const float py = (float(gy) + 0.2f + 0.6f * unit(gy, gx, seed + 7)) * kCell;
            const float d = std::hypot(wrapped(x - px, kTile), wrapped(y - py, kTile));
            if (d < c.first) {
                // The old nearest must move to second before it is overwritten.
                c.second = c.first, c.first = d, c.id = gy * kGrid + gx;
            } else if (d < c.second) {
                c.second = d;
            }
        }
    return c;
}

// Diagonal stripes with darker tufts. Going 64 pixels across advances the stripe by 2 periods and
// going 64 down by 4, so it closes both ways; the tufts appear where the product of the two waves
// passes 0.6.
Rgba grassPixel(const GroundLook& g, int x, int y) {
    const float stripe = 0.5f + 0.5f * std::sin(float(x + 2 * y) * kTurn / 32);
    const float wave = std::sin(float(x) * kTurn / 16) * std::sin(float(y) * kTurn / 32);
    return mix(mix(g.dark, g.base, 0.45f + 0.55f * stripe), g.dark, wave > 0.6f ? 0.7f : 0.0f);
}

Rgba groundPixel(const GroundLook& g, int x, int y, int seed) {
    switch (g.kind) {
        case GroundKind::Grass:
        case GroundKind::Flowers:
            return grassPixel(g, x, y);
        case GroundKind::Earth: {
            // Coarse 4 x 4 blocks give up to 0.35 of the shade and single pixels up to 0.15, so
            // the earth is at most half way to dark.
            const float grain = unit(x / 4, y / 4, seed) * 0.35f + unit(x, y, seed) * 0.15f;
            return mix(g.base, g.dark, grain);
        }
        case GroundKind::Stones: {
            const Cells c = cellsAt(float(x) + 0.5f, float(y) + 0.5f, seed);
            // Where the two nearest points are almost equally far, the pixel lies on the border
            // between two stones. The difference changes by 2 for each pixel stepped straight
            // across, so the joint is about two pixels wide.
            if (c.second - c.first < 2.0f) return g.dark;
            // The tint depends on the point's id alone, so a whole stone has one colour.
            const Rgba stone = mix(g.base, g.accent, 0.45f * unit(c.id, 3, seed));
            // The stone darkens away from its point: 7 pixels out it is mixed 0.15 towards dark,
            // and from 14 on 0.3.
            return mix(stone, g.dark, std::clamp(c.first / 14.0f, 0.0f, 1.0f) * 0.3f);
        }
        case GroundKind::Planks: {
            const int row = y / 16;
            // One upright joint for each 16-pixel row of planks, at a column drawn from the row's
            // number.
            const int joint = int(unit(row, 1, seed) * kTile);
            if (y % 16 == 0 || x == joint) return g.dark;
            // The row's phase shift breaks the grain between planks; the jump falls on the dark
            // line at the top of each row.
            const float grain = 0.5f + 0.5f * std::sin(float(x) * kTurn / 32 + float(row) * 1.7f +
                                                       2.0f * std::sin(float(y) * kTurn / 16));
            return mix(mix(g.base, g.accent, 0.4f * unit(row, 2, seed)), g.dark, 0.2f * grain);
        }
        case GroundKind::Sand: {
            // Ripples 16 pixels apart, bent up and down by 3 pixels in one wave over the tile's
            // width.
            const float ripple =
                std::sin((float(y) + 3 * std::sin(float(x) * kTurn / kTile)) * kTurn / 16);
            return mix(g.base, g.dark, 0.15f + 0.15f * ripple + 0.1f * unit(x, y, seed));
        }
    }
    return g.base;
}

// Small wrapped dots of the accent colour: flowers, pebbles or specks by kind.
void scatter(RgbaImage& tile, const GroundLook& g, int seed) {
    const int count = g.kind == GroundKind::Flowers ? 10 : g.kind == GroundKind::Earth ? 6 : 4;
    const float radius = g.kind == GroundKind::Flowers ? 2.2f : 1.6f;
    for (int k = 0; k < count; ++k) {
        const float cx = unit(k, 11, seed) * kTile, cy = unit(k, 12, seed) * kTile;
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) {
                const float d = std::hypot(wrapped(float(x) + 0.5f - cx, kTile),
                                           wrapped(float(y) + 0.5f - cy, kTile));
                // The dot's opacity already reaches 0 at radius + 0.5, so this skips work without
                // cutting the soft edge. A flower of radius 2.2 is solid to 1.7 and gone at 2.7.
                if (d > radius + 1) continue;
                const Rgba dot =
                    g.kind == GroundKind::Flowers && d < 0.9f ? Rgba{250, 245, 225, 255} : g.accent;
                tile.blend(x, y, dot, std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
            }
    }
}

// How far down (0 top, 1 bottom) a skyline begins at u (0..1), for the far (0) or near (1) row.
float skylineTop(SkylineKind kind, float u, int layer, int seed) {
    // Hills, mountains, towers and the cave floor are shifted by this, so the two layers do not
    // line up.
    const float phase = unit(layer, 5, seed) * kTurn;
    // The far row starts higher up the picture than the near one; smaller values are higher.
    const float base = layer == 0 ? 0.66f : 0.8f;
    switch (kind) {
        case SkylineKind::None:
            return 1.0f;
        case SkylineKind::Hills:
            // Whole numbers of waves, 2 far and 1 near, make the ends meet.
            return base - 0.04f + 0.06f * std::sin(u * kTurn * float(2 - layer) + phase);
        case SkylineKind::Mountains: {
            const int n = layer == 0 ? 3 : 5;
            const float t = u * float(n) + phase / kTurn;
            const float peak = 1 - 2 * std::fabs(t - std::floor(t) - 0.5f);
            // The remainder gives a peak cut by the picture's edge the same height on both sides:
            // with 3 peaks and a shift of 0.4, t runs from 0.4 to 3.4, and cell 3 becomes cell 0
            // again. Heights change between cells where peak is 0, so there is no step.
            const float height = 0.6f + 0.4f * unit(int(std::floor(t)) % n, layer, seed);
            return base - (layer == 0 ? 0.34f : 0.16f) * peak * height;
        }
        case SkylineKind::Trees: {
            const int n = layer == 0 ? 20 : 12;
            const float t = u * float(n);
            const float f = t - std::floor(t);
            // A half ellipse over the cell; the max keeps rounding from passing a negative number
            // to the root.
            const float bump = std::sqrt(std::max(0.0f, 1 - (2 * f - 1) * (2 * f - 1)));
            const float tall = 0.7f + 0.3f * unit(int(t) % n, layer + 2, seed);
            return base - (layer == 0 ? 0.12f : 0.16f) * bump * tall;
        }
        case SkylineKind::Roofs: {
            const int n = layer == 0 ? 9 : 6;
            const float t = u * float(n);
            const float f = t - std::floor(t);
            if (f < 0.08f || f > 0.92f) return base;
            const float body = 0.1f + 0.08f * unit(int(t) % n, layer + 4, seed);
            // This test must come before the gable's: at f = 0.7 the roof rises 0.048 above the
            // wall, and the chimney 0.09.
            if (f > 0.7f && f < 0.78f) return base - body - 0.09f;  // a chimney
            return base - body - 0.08f * (1 - std::fabs(2 * f - 1));
        }
        case SkylineKind::Towers: {
            const float t = u * 3 + phase / kTurn;
            const float f = t - std::floor(t);
            // 48 battlements across the picture, taken from u without the shift so that they close
            // at the edges.
            const float crenel = (u * 48 - std::floor(u * 48)) < 0.5f ? 0.025f : 0.0f;
            if (f > 0.42f && f < 0.58f) return base - 0.32f - crenel;
            return base - 0.12f - crenel;
        }
        case SkylineKind::Columns: {
            const int n = layer == 0 ? 10 : 7;
            const float t = u * float(n);
            const float f = t - std::floor(t);
            if (f < 0.35f || f > 0.6f) return base - 0.02f;
            const float h = unit(int(t) % n, layer + 6, seed);
            // Draws below 0.3 leave a broken stump; the others stand 0.18 to 0.32 high.
            return base - (h < 0.3f ? 0.06f : 0.12f + 0.2f * h);
        }
        case SkylineKind::Cave:
            // The far cave wall covers every row from the top, while the near layer is just an
            // uneven floor.
            return layer == 0 ? 0.0f : base - 0.05f + 0.04f * std::sin(u * kTurn * 5 + phase);
        case SkylineKind::Sea:
            return base - 0.06f;
    }
    return 1.0f;
}

// The colour of a skyline's pixel at row fraction v below its top t.
Rgba skylinePixel(SkylineKind kind, Rgba colour, Rgba low, float v, float t, int x, int y) {
    if (kind == SkylineKind::Sea) {
        const float glint = std::sin(float(y) * 1.3f + std::sin(float(x) * 0.21f) * 2.0f);
        // The water takes 0.35 of the sky's low colour at the horizon and fades to its own at the
        // bottom; the small addend keeps the divisor above zero when t is 1.
        return mix(mix(colour, low, 0.35f * (1 - (v - t) / (1 - t + 1e-3f))), {240, 245, 250, 255},
                   glint > 0.93f ? 0.35f : 0.0f);
    }
    if (kind == SkylineKind::Cave) return mix(colour, {0, 0, 0, 255}, 0.5f * (1 - v));
    const bool pale = colour.r + colour.g + colour.b > 330;  // volcanic rock keeps no snow
    // Far peaks reach between 0.32 and 0.46 from the top, near ones no higher than 0.64, so snow
    // falls on the far row alone.
    if (kind == SkylineKind::Mountains && pale && v - t < 0.05f && t < 0.5f)
        return mix(colour, {235, 240, 248, 255}, 0.8f);  // snow on the high peaks
    return colour;
}

void paintSkyline(RgbaImage& image, SkylineKind kind, Rgba colour, Rgba low, int layer, int seed) {
    const int w = image.width(), h = image.height();
    for (int x = 0; x < w; ++x) {
        const float t = skylineTop(kind, float(x) / float(w), layer, seed);
        const float topRow = t * float(h);
        for (int y = std::max(0, int(topRow)); y < h; ++y) {
            const Rgba c = skylinePixel(kind, colour, low, float(y) / float(h), t, x, y);
            // The first row is blended by the part of it that is covered: a top at row 84.48 gives
            // row 84 an opacity of 0.52 and row 85 full. A top of 1 paints nothing.
            image.blend(x, y, c, std::clamp(float(y + 1) - topRow, 0.0f, 1.0f));
        }
    }
}

// Stalactites hanging from a cave's roof, one a cell, repeating across.
void stalactites(RgbaImage& image, Rgba colour, int seed) {
    constexpr int kCount = 14;
    const float w = float(image.width()) / kCount;
    for (int k = 0; k < kCount; ++k) {
        const float cx = (float(k) + 0.5f) * w, length = 18 + 30 * unit(k, 9, seed);
        for (int y = 0; y < int(length); ++y) {
            // Tapers from 0.35 of a cell either side at the roof to a point, so no stalactite
            // crosses its cell or the picture's edge, and none needs wrapping.
            const float half = w * 0.35f * (1 - float(y) / length);
            for (int x = int(cx - half); x <= int(cx + half); ++x)
                image.blend(x, y, colour,
                            std::clamp(half - std::fabs(float(x) + 0.5f - cx), 0.0f, 1.0f));
        }
    }
}

void starsAndMoon(RgbaImage& image, const SkyLook& look, int seed) {
    if (look.stars)
        for (int k = 0; k < 70; ++k) {
            const int x = int(unit(k, 21, seed) * float(image.width()));
            // Stars stay in the upper 0.55 of the sky.
            const int y = int(unit(k, 22, seed) * float(image.height()) * 0.55f);
            image.blend(x, y, {250, 250, 235, 255}, 0.4f + 0.6f * unit(k, 23, seed));
        }
    if (look.moon) {
        // The faint halo goes first and the solid disc over it.
        image.fill(circleShape(52, 26, 18), boundsAround(52, 26, 20), {235, 235, 220, 50});
        image.fill(circleShape(52, 26, 11), boundsAround(52, 26, 12), {238, 236, 222, 255});
    }
}

}  // namespace scenery_ground_sky

RgbaImage groundTile(const GroundLook& look, int seed) {
    using namespace scenery_ground_sky;
    RgbaImage tile(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) tile.set(x, y, groundPixel(look, x, y, seed));
    // Runs once the whole tile is set, since the dots are blended over it. Planks and stones
    // already carry the accent in their tints.
    if (look.kind != GroundKind::Planks && look.kind != GroundKind::Stones)
        scatter(tile, look, seed);
    return tile;
}

RgbaImage skyPicture(const SkyLook& look, int seed) {
    using namespace scenery_ground_sky;
    constexpr int kWidth = 256, kHeight = 128;
    RgbaImage image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        image.fillRect(0, y, kWidth, 1, mix(look.top, look.low, float(y) / float(kHeight)));
    // Painted from back to front: the skylines must come after the stars and moon to hide them.
    starsAndMoon(image, look, seed);
    paintSkyline(image, look.far, look.farColour, look.low, 0, seed);
    // After the far wall, which would cover them, and before the near floor; they share the
    // floor's colour.
    if (look.far == SkylineKind::Cave) stalactites(image, look.nearColour, seed);
    paintSkyline(image, look.near, look.nearColour, look.low, 1, seed);
    return image;
}
