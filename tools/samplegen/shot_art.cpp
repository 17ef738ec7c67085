#include "tools/samplegen/shot_art.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace shot_art {

// Effect texture ids of the frames the shared effect animations 2, 3 and 5 show.
constexpr std::uint32_t kBlastFirst = 113, kBlastCount = 20;
constexpr std::uint32_t kSmallBlastFirst = 133, kSmallBlastCount = 19;
constexpr std::uint32_t kKunaiFirst = 216, kKunaiCount = 4;
constexpr std::uint32_t kInk = 17, kFlare = 19;
constexpr std::uint32_t kFlareStreak = 20;
// The lobbed and thrown shots' frames: the poison blob's wobble (animation 10), the kobold's bomb
// (11), the large and the small bomb (16, 15). Drawn light: the shots tint them.
constexpr std::uint32_t kPoisonFirst = 53, kPoisonCount = 15;
constexpr std::uint32_t kKoboldBombFirst = 170, kKoboldBombCount = 4;
constexpr std::uint32_t kBigBombFirst = 193, kSmallBombFirst = 196, kBombCount = 3;
constexpr float kPi = 3.14159265f;

std::uint8_t byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Frame t (0..1) of a blast: a lumpy ball that swells and thins out, white at the core and
// yellow to orange toward its rim.
RgbaImage blast(int size, float t, int seed) {
    RgbaImage image(size, size);
    const float c = size / 2.0f;
    const float radius = (0.35f + 0.6f * std::sqrt(t)) * (c - 1);
    const float fade = 1 - t * t;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float angle = std::atan2(dy, dx);
            const float lumps = 1 + 0.12f * std::sin(5 * angle + float(seed)) +
                                0.06f * std::sin(11 * angle - 2.0f * float(seed));
            const float d = std::hypot(dx, dy) / (radius * lumps);
            if (d >= 1) continue;
            const float heat = (1 - d) * (1 - 0.6f * t);
            const float alpha = std::min(1.0f, (1 - d) * 2.5f) * fade;
            image.set(
                x, y,
                {255, byte(0.55f + 0.45f * heat), byte(0.2f + 0.8f * heat * heat), byte(alpha)});
        }
    return image;
}

// A kunai turned by angle: a steel diamond blade on a short dark grip with a ring.
RgbaImage kunai(float angle) {
    constexpr int kSize = 32;
    RgbaImage image(kSize, kSize);
    const float c = kSize / 2.0f, ca = std::cos(angle), sa = std::sin(angle);
    auto along = [=](float x, float y) { return (x - c) * ca + (y - c) * sa; };
    auto across = [=](float x, float y) { return -(x - c) * sa + (y - c) * ca; };
    const ShapeBounds all{0, 0, float(kSize), float(kSize)};
    const Shape blade = [=](float x, float y) {
        const float u = along(x, y) - 4, v = across(x, y);
        return (std::fabs(u) / 10 + std::fabs(v) / 3.5f - 1) * 3.5f;
    };
    const Shape grip = [=](float x, float y) {
        const float u = along(x, y) + 9, v = across(x, y);
        return std::max(std::fabs(u) - 4, std::fabs(v) - 1.2f);
    };
    const Shape ring = [=](float x, float y) {
        const float u = along(x, y) + 14.5f, v = across(x, y);
        return std::fabs(std::hypot(u, v) - 1.8f) - 0.7f;
    };
    image.fillOutlined(grip, all, {70, 50, 40, 255}, {20, 15, 10, 255}, 1);
    image.fill(ring, all, {90, 90, 100, 255});
    image.fillOutlined(blade, all, {215, 220, 230, 255}, {40, 45, 55, 255}, 1);
    return image;
}

// A hot point with four thin rays and a soft halo.
RgbaImage flare() {
    constexpr int kSize = 32;
    RgbaImage image(kSize, kSize);
    const float c = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = std::fabs(x + 0.5f - c) / c, dy = std::fabs(y + 0.5f - c) / c;
            const float d = std::hypot(dx, dy);
            const float halo = d >= 1 ? 0 : std::pow(1 - d, 2.0f);
            const float rays = std::max(std::max(0.0f, 1 - dx) * std::max(0.0f, 1 - dy * 10),
                                        std::max(0.0f, 1 - dy) * std::max(0.0f, 1 - dx * 10));
            const float a = std::min(1.0f, halo + 0.8f * rays);
            image.set(x, y, {255, 255, byte(0.7f + 0.3f * halo), byte(a)});
        }
    return image;
}

// The streak flare's star, also the guide beam's launch glow: a white-hot core, a long bright
// streak across, a shorter one up and down, and four faint diagonal rays, on a soft halo.
RgbaImage flareStreak() {
    constexpr int kSize = 32;
    RgbaImage image(kSize, kSize);
    const float c = kSize / 2.0f;
    auto ray = [](float along, float across, float length, float width) {
        return std::max(0.0f, 1 - along / length) * std::max(0.0f, 1 - across / width);
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = std::fabs(x + 0.5f - c) / c, dy = std::fabs(y + 0.5f - c) / c;
            const float d = std::hypot(dx, dy);
            const float halo = d >= 0.6f ? 0 : std::pow(1 - d / 0.6f, 2.0f);
            const float u = (dx + dy) * 0.70710678f, v = std::fabs(dx - dy) * 0.70710678f;
            const float streaks = std::max(
                {ray(dx, dy, 1, 0.08f), ray(dy, dx, 0.6f, 0.08f), 0.5f * ray(u, v, 0.45f, 0.06f)});
            const float a = std::min(1.0f, halo + streaks);
            image.set(x, y, {255, byte(0.85f + 0.15f * halo), byte(0.6f + 0.4f * halo), byte(a)});
        }
    return image;
}

// A cloud of five soft puffs.
RgbaImage ink() {
    constexpr int kSize = 32;
    RgbaImage image(kSize, kSize);
    constexpr float kPuffs[5][3] = {
        {16, 16, 11}, {10, 13, 7}, {22, 12, 7}, {12, 21, 6.5f}, {21, 21, 7.5f}};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float a = 0;
            for (const auto& p : kPuffs) {
                const float d = std::hypot(x + 0.5f - p[0], y + 0.5f - p[1]) / p[2];
                if (d < 1) a = std::max(a, std::pow(1 - d, 0.7f));
            }
            image.set(x, y, {40, 35, 45, byte(a)});
        }
    return image;
}

// Frame t (0..1 around the loop) of a drop of poison: a blob whose outline wobbles, with a
// bright highlight and a darker rim.
RgbaImage poisonBlob(float t) {
    constexpr int kSize = 32;
    RgbaImage image(kSize, kSize);
    const float c = kSize / 2.0f, phase = 2 * kPi * t;
    const Shape blob = [=](float x, float y) {
        const float dx = x - c, dy = y - c - 1;
        const float angle = std::atan2(dy, dx);
        const float r = 11 + 1.5f * std::sin(3 * angle + phase) + std::sin(5 * angle - 2 * phase);
        return std::hypot(dx, dy * (1.05f + 0.08f * std::sin(phase))) - r;
    };
    const ShapeBounds all{0, 0, float(kSize), float(kSize)};
    image.fillOutlined(blob, all, {225, 235, 225, 235}, {120, 140, 120, 255}, 1.5f);
    image.fill(ellipseShape(c - 4 + std::cos(phase), c - 5, 3.5f, 2.2f), all, {255, 255, 255, 240});
    image.fill(circleShape(c + 5, c + 4 + std::sin(phase), 1.6f), all, {250, 255, 250, 200});
    return image;
}

// A round bomb with a cap and a short fuse whose spark flickers with the frame.
RgbaImage bomb(int size, int frame, bool clay) {
    RgbaImage image(size, size);
    const float s = float(size) / 64, c = float(size) / 2;
    const ShapeBounds all{0, 0, float(size), float(size)};
    const float r = 20 * s, cy = c + 9 * s;
    const Rgba body = clay ? Rgba{235, 215, 190, 255} : Rgba{235, 235, 240, 255};
    image.fill(capsuleShape(c + 6 * s, cy - r - 2 * s, c + 12 * s, cy - r - 8 * s, 1.6f * s), all,
               {90, 70, 50, 255});
    image.fillOutlined(circleShape(c, cy, r), all, body, {40, 40, 50, 255}, 2 * s);
    if (clay) {
        image.fill(roundRectShape(c - 18 * s, cy - 2 * s, c + 18 * s, cy + 2 * s, 2 * s), all,
                   {150, 120, 90, 255});
    }
    image.fillOutlined(roundRectShape(c - 6 * s, cy - r - 4 * s, c + 6 * s, cy - r + 3 * s, 2 * s),
                       all, {200, 200, 205, 255}, {40, 40, 50, 255}, 1.5f * s);
    image.fill(ellipseShape(c - 8 * s, cy - 8 * s, 6 * s, 4 * s), all, {255, 255, 255, 200});
    const float spark = (4 + 2.5f * float((frame * 5) % 3)) * s;
    const float sx = c + 13 * s, sy = cy - r - 9 * s;
    image.fill(circleShape(sx, sy, spark), all, {255, 200, 60, 170});
    image.fill(circleShape(sx, sy, spark * 0.45f), all, {255, 255, 220, 255});
    return image;
}

// The pictures of the magic circles' lightning and of the guide beam with its flames (its launch
// glow is the streak flare's star, 20).
constexpr std::uint32_t kLaser = 25, kFlameFirst = 27, kFlameCount = 3;
constexpr std::uint32_t kBoltFirst = 43, kBoltCount = 4;

// A beam running the picture's height: a white core fading to its sides.
RgbaImage laser() {
    constexpr int kWidth = 16, kHeight = 64;
    RgbaImage image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float d = std::fabs(x + 0.5f - kWidth / 2.0f) / (kWidth / 2.0f);
            const float core = std::max(0.0f, 1 - d * 3);
            image.set(x, y,
                      {byte(0.7f + 0.3f * core), byte(0.8f + 0.2f * core), 255,
                       byte(std::pow(1 - d, 1.5f) + core)});
        }
    return image;
}

// Frame k of a flame licking upward: a teardrop with a wavering tip, pale at the root and
// reddening toward its edge.
RgbaImage flame(int k) {
    constexpr int kWidth = 32, kHeight = 64;
    RgbaImage image(kWidth, kHeight);
    const float sway = 3.0f * std::sin(float(k) * 2.1f);
    const float reach = 0.85f + 0.15f * std::cos(float(k) * 2.7f);  // of the height the tip reaches
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float up = (1 - (y + 0.5f) / kHeight) / reach;  // 0 at the root, 1 at the tip
            if (up >= 1) continue;
            const float centre = kWidth / 2.0f + sway * up * up;
            const float halfWidth = (kWidth / 2.0f - 1) * std::sqrt(std::max(0.0f, 1 - up)) *
                                    (0.6f + 0.4f * std::min(1.0f, up * 4));
            if (halfWidth <= 0) continue;
            const float d = std::fabs(x + 0.5f - centre) / halfWidth;
            if (d >= 1) continue;
            const float heat = (1 - d) * (1 - 0.5f * up);
            image.set(x, y,
                      {255, byte(0.45f + 0.55f * heat), byte(0.1f + 0.9f * heat * heat),
                       byte(std::min(1.0f, (1 - d) * 2.5f) * (1 - up * up * 0.5f))});
        }
    return image;
}

// Frame k of a bolt: a jagged line down the picture's height, kinked at points that differ
// from frame to frame, in a soft halo.
RgbaImage bolt(int k) {
    constexpr int kWidth = 16, kHeight = 64, kKinks = 6;
    RgbaImage image(kWidth, kHeight);
    float xs[kKinks + 1];
    for (int i = 0; i <= kKinks; ++i) {
        unsigned hash = unsigned(i + 1) * 2654435761u ^ unsigned(k + 1) * 2246822519u;
        hash = (hash ^ (hash >> 15)) * 2246822519u;
        hash ^= hash >> 13;
        const float swing = float(hash % 1000) / 1000.0f - 0.5f;
        xs[i] = kWidth / 2.0f + swing * (i == 0 || i == kKinks ? 3.0f : 9.0f);
    }
    const ShapeBounds all{0, 0, float(kWidth), float(kHeight)};
    const float segment = float(kHeight) / kKinks;
    for (const auto& [radius, colour] :
         {std::pair{3.0f, Rgba{150, 200, 255, 70}}, std::pair{1.0f, Rgba{235, 245, 255, 255}}})
        for (int i = 0; i < kKinks; ++i)
            image.fill(
                capsuleShape(xs[i], float(i) * segment, xs[i + 1], float(i + 1) * segment, radius),
                all, colour);
    return image;
}

// The stone tower (id 40): a rough rock pillar, lit from the left, with cracked seams and a
// broken crown.
constexpr std::uint32_t kStoneTower = 40;
RgbaImage stonePillar() {
    constexpr int kW = 64, kH = 128;
    RgbaImage image(kW, kH);
    const ShapeBounds all{0, 0, float(kW), float(kH)};
    const Rgba stone{150, 140, 128, 255}, outline{62, 55, 48, 255};
    const Shape body = [](float x, float y) {
        const float column = roundRectShape(10, 22, 54, 126, 5)(x, y);
        const float crown = std::min({circleShape(20, 22, 10)(x, y), circleShape(34, 14, 11)(x, y),
                                      circleShape(47, 24, 8)(x, y)});
        return std::min(column, crown);
    };
    image.fillOutlined(body, all, stone, outline, 1.5f);
    image.fill(capsuleShape(16, 26, 16, 118, 3), all, {178, 170, 156, 255});
    image.fill(capsuleShape(48, 30, 48, 120, 2.5f), all, {116, 108, 98, 255});
    for (const float y : {44.0f, 72.0f, 98.0f})
        image.fill(capsuleShape(14, y, 50, y + 3, 1.0f), all, {96, 88, 78, 255});
    image.fill(capsuleShape(30, 48, 26, 66, 0.8f), all, {96, 88, 78, 255});
    image.fill(capsuleShape(38, 76, 42, 92, 0.8f), all, {96, 88, 78, 255});
    return image;
}

}  // namespace shot_art

std::optional<RgbaImage> shotPicture(std::uint32_t id) {
    using namespace shot_art;
    if (id == kStoneTower) return stonePillar();
    if (id == kLaser) return laser();
    if (id >= kFlameFirst && id < kFlameFirst + kFlameCount) return flame(int(id - kFlameFirst));
    if (id >= kBoltFirst && id < kBoltFirst + kBoltCount) return bolt(int(id - kBoltFirst));
    if (id >= kBlastFirst && id < kBlastFirst + kBlastCount)
        return blast(64, float(id - kBlastFirst) / float(kBlastCount - 1), int(id));
    if (id >= kSmallBlastFirst && id < kSmallBlastFirst + kSmallBlastCount)
        return blast(32, float(id - kSmallBlastFirst) / float(kSmallBlastCount - 1), int(id));
    if (id >= kKunaiFirst && id < kKunaiFirst + kKunaiCount)
        return kunai(float(id - kKunaiFirst) * kPi / 2);
    if (id >= kPoisonFirst && id < kPoisonFirst + kPoisonCount)
        return poisonBlob(float(id - kPoisonFirst) / float(kPoisonCount));
    if (id >= kKoboldBombFirst && id < kKoboldBombFirst + kKoboldBombCount)
        return bomb(64, int(id - kKoboldBombFirst), true);
    if (id >= kBigBombFirst && id < kBigBombFirst + kBombCount)
        return bomb(64, int(id - kBigBombFirst), false);
    if (id >= kSmallBombFirst && id < kSmallBombFirst + kBombCount)
        return bomb(48, int(id - kSmallBombFirst), false);
    if (id == kFlare) return flare();
    if (id == kFlareStreak) return flareStreak();
    if (id == kInk) return ink();
    return std::nullopt;
}
