// The feelers' shared animations: the demon lord's sickle feeler ("/chara/maou2_kama.rani", its
// other colours in "maou2_kama2P.rani") and the tree's roots ("/chara/tree_feeler.rani" and
// "tree_feeler2P.rani"). The sickle feeler rises out of the ground over animation 100 (30 steps,
// reaching frame 27 as its owner's shot expects) and swings once toward -x over animation 110
// (30 steps, sweeping in 10 to 19); the roots wriggle in a loop on animation 100. Palette
// pictures drawn with hard edges; deterministic.
#include <array>
#include <cmath>
#include <string>

#include "tools/content/rani_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"

namespace feeler_art {

constexpr std::uint32_t kPaletteFormat = 120;
constexpr float kUp = -1.5707963f;  // image angle of straight up (y grows downward)
constexpr std::uint16_t kRise = 100, kSwing = 110;

enum Slot : std::uint8_t { Clear, Ink, Body, Shade, Accent, Light, SlotCount };

struct FeelerColours {
    Rgba ink, body, shade, accent, light;
};
std::vector<Rgba> paletteOf(const FeelerColours& c) {
    return {{}, c.ink, c.body, c.shade, c.accent, c.light};
}

// A tapering limb rising from (x, y): segments of equal length turning by bend each.
struct Limb {
    float x, y, height, bend, baseRadius, tipRadius;
    static constexpr int kSegments = 8;
};

// The joint points of a limb, base first; angle holds the last segment's direction.
std::array<std::array<float, 2>, Limb::kSegments + 1> joints(const Limb& l, float& angle) {
    std::array<std::array<float, 2>, Limb::kSegments + 1> p{};
    p[0] = {l.x, l.y};
    angle = kUp;
    const float step = l.height / Limb::kSegments;
    for (int i = 1; i <= Limb::kSegments; ++i) {
        angle += l.bend;
        p[i] = {p[i - 1][0] + step * std::cos(angle), p[i - 1][1] + step * std::sin(angle)};
    }
    return p;
}

// The limb in three layers: ink outline, body, a shaded stripe along one side.
void drawLimb(RgbaImage& image, const Limb& l, const std::vector<Rgba>& palette) {
    float angle = 0;
    const auto p = joints(l, angle);
    const ShapeBounds all{0, 0, float(image.width()), float(image.height())};
    auto radius = [&](int i) {
        return l.baseRadius + (l.tipRadius - l.baseRadius) * float(i) / Limb::kSegments;
    };
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < Limb::kSegments; ++i) {
            const float r = radius(i);
            const Shape s = capsuleShape(p[i][0], p[i][1], p[i + 1][0], p[i + 1][1], r);
            if (pass == 0) image.fill(s, all, palette[Ink], 1.5f, true);
            if (pass == 1) image.fill(s, all, palette[Body], 0, true);
            if (pass == 2)
                image.fill(capsuleShape(p[i][0] + r * 0.45f, p[i][1], p[i + 1][0] + r * 0.45f,
                                        p[i + 1][1], r * 0.35f),
                           all, palette[i % 2 ? Shade : Light], 0, true);
        }
}

// A crescent blade at the tip of the limb, its hollow toward -x.
void drawSickle(RgbaImage& image, const Limb& l, float size, const std::vector<Rgba>& palette) {
    float angle = 0;
    const auto p = joints(l, angle);
    const float tx = p.back()[0], ty = p.back()[1];
    const float cx = tx - size * 0.55f, cy = ty - size * 0.1f;
    const float bx = cx - size * 0.35f, by = cy + size * 0.2f;
    const Shape blade = [=](float x, float y) {
        const float outer = std::hypot(x - cx, y - cy) - size;
        const float inner = std::hypot(x - bx, y - by) - size * 0.9f;
        return std::max(outer, -inner);
    };
    const ShapeBounds around = boundsAround(cx, cy, size + 2);
    image.fillOutlined(blade, around, palette[Accent], palette[Ink], 1.5f, true);
}

struct Drawing {
    float height;  // fraction of the full limb
    float bend;
    int steps;
};

// The sickle feeler: rising in six stages, then winding up to the right and sweeping left.
constexpr Drawing kKamaRise[] = {{0.15f, 0.02f, 5}, {0.3f, 0.03f, 5},  {0.5f, 0.04f, 5},
                                 {0.7f, 0.05f, 5},  {0.85f, 0.06f, 5}, {1, 0.06f, 5}};
constexpr Drawing kKamaSwing[] = {{1, 0.10f, 5},  {1, 0.14f, 5},  {1, -0.05f, 4}, {1, -0.15f, 3},
                                  {1, -0.19f, 3}, {1, -0.12f, 5}, {1, 0, 5}};
constexpr int kKamaWidth = 288, kKamaHeight = 176, kKamaFullHeight = 140;

RgbaImage drawKama(const Drawing& d, const std::vector<Rgba>& palette) {
    RgbaImage image(kKamaWidth, kKamaHeight);
    const Limb limb{
        kKamaWidth / 2.0f, kKamaHeight - 6.0f, kKamaFullHeight * d.height, d.bend, 11, 5};
    image.fill(ellipseShape(limb.x, limb.y + 1, 22, 5), boundsAround(limb.x, limb.y, 24),
               palette[Shade], 0, true);
    drawLimb(image, limb, palette);
    drawSickle(image, limb, 8 + 14 * d.height, palette);
    return image;
}

// The roots: four wriggling roots of their own lengths over a mound of earth.
constexpr int kRootWidth = 128, kRootHeight = 112, kRootStages = 4, kRootStepsEach = 6;
constexpr float kRootX[] = {-30, -11, 11, 31}, kRootLength[] = {58, 88, 78, 52};

RgbaImage drawRoots(int stage, const std::vector<Rgba>& palette) {
    RgbaImage image(kRootWidth, kRootHeight);
    const float ground = kRootHeight - 6.0f, mid = kRootWidth / 2.0f;
    for (int j = 0; j < 4; ++j) {
        const float wave = std::sin(1.5707963f * float(stage) + 1.3f * float(j));
        drawLimb(
            image,
            {mid + kRootX[j], ground, kRootLength[j], 0.1f * wave - 0.03f * kRootX[j] / 30, 6, 2},
            palette);
    }
    image.fillOutlined(ellipseShape(mid, ground + 1, 46, 7), boundsAround(mid, ground, 48),
                       palette[Accent], palette[Ink], 1.5f, true);
    return image;
}

// One rani of pictures: each picture one frame held for its steps, centred on the ground point.
class FeelerRani {
public:
    FeelerRani(int width, int height, const std::vector<Rgba>& palette) : palette_(palette) {
        spec_.width = std::uint16_t(width);
        spec_.height = std::uint16_t(height);
        std::vector<std::array<std::uint8_t, 4>> colours;
        for (const Rgba& c : palette) colours.push_back({c.r, c.g, c.b, c.a});
        spec_.palettes.push_back(raniPalette16(colours));
    }
    void add(std::uint16_t animation, const RgbaImage& picture, int steps, bool loop) {
        const auto frame = std::uint16_t(spec_.frames.size());
        spec_.images.push_back(
            {kPaletteFormat, spec_.width, spec_.height, paletteIndices(picture, palette_)});
        spec_.parts.push_back({0, 0, std::int16_t(-spec_.width / 2),
                               std::int16_t(-(spec_.height - 4)), spec_.width, spec_.height});
        spec_.frames.push_back({frame, 1, 1, {frame}});
        if (spec_.animations.size() <= animation) spec_.animations.resize(animation + 1u);
        RaniAnimationSpec& a = spec_.animations[animation];
        a.flags = loop ? 1 : 0;
        a.frameIds.insert(a.frameIds.end(), std::size_t(steps), frame);
    }
    std::vector<std::uint8_t> bytes() const { return writeRani(spec_); }

private:
    RaniSpec spec_;
    std::vector<Rgba> palette_;
};

std::vector<std::uint8_t> kamaRani(const FeelerColours& colours) {
    const std::vector<Rgba> palette = paletteOf(colours);
    FeelerRani rani(kKamaWidth, kKamaHeight, palette);
    for (const Drawing& d : kKamaRise) rani.add(kRise, drawKama(d, palette), d.steps, false);
    for (const Drawing& d : kKamaSwing) rani.add(kSwing, drawKama(d, palette), d.steps, false);
    return rani.bytes();
}

std::vector<std::uint8_t> rootRani(const FeelerColours& colours) {
    const std::vector<Rgba> palette = paletteOf(colours);
    FeelerRani rani(kRootWidth, kRootHeight, palette);
    for (int stage = 0; stage < kRootStages; ++stage)
        rani.add(kRise, drawRoots(stage, palette), kRootStepsEach, true);
    return rani.bytes();
}

}  // namespace feeler_art

void produceFeelers(SampleRoot& root) {
    using namespace feeler_art;
    root.add("/chara/maou2_kama.rani", kamaRani({{30, 15, 35, 255},
                                                 {110, 50, 130, 255},
                                                 {75, 32, 92, 255},
                                                 {214, 218, 228, 255},
                                                 {170, 112, 190, 255}}));
    root.add("/chara/maou2_kama2P.rani", kamaRani({{35, 10, 10, 255},
                                                   {150, 40, 40, 255},
                                                   {98, 26, 26, 255},
                                                   {232, 200, 120, 255},
                                                   {206, 104, 92, 255}}));
    root.add("/chara/tree_feeler.rani", rootRani({{40, 25, 10, 255},
                                                  {122, 82, 42, 255},
                                                  {86, 56, 26, 255},
                                                  {104, 78, 52, 255},
                                                  {112, 160, 70, 255}}));
    root.add("/chara/tree_feeler2P.rani", rootRani({{20, 30, 30, 255},
                                                    {92, 112, 106, 255},
                                                    {60, 76, 72, 255},
                                                    {82, 82, 88, 255},
                                                    {122, 172, 160, 255}}));
}
