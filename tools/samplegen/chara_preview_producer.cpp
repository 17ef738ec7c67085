// The character screens' preview ("/spec_win/ui/chara_preview.rani"): the heroine's preview
// animations at her type's preview base (10): standing and breathing (looping), and at base + 1
// the confirm animation, a swing that ends standing. Each of her four colours is an animation
// block of its own (colour x 1000 + base); the colours differ in the tunic and share one palette
// of four 16-entry runs, so one layer shows every colour. The other types have no preview.
#include <array>
#include <vector>

#include "tools/content/rani_writer.h"
#include "tools/samplegen/character_model.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

namespace {

constexpr int kColours = 4;
constexpr int kRun = 16;  // palette entries a colour takes
constexpr std::uint16_t kPreviewBase = 10;
constexpr std::uint8_t kTunic = 4, kTunicShade = 5;
// The tunic and its shade for colours 1-3 (colour 0 keeps the art's own).
constexpr std::array<std::array<Rgba, 2>, kColours - 1> kTunics = {{
    {{{204, 51, 51, 255}, {136, 34, 34, 255}}},
    {{{51, 170, 85, 255}, {34, 110, 51, 255}}},
    {{{153, 85, 204, 255}, {102, 51, 136, 255}}},
}};

struct PreviewStep {
    Pose pose;
    std::uint16_t frames;
};
constexpr PreviewStep kStanding[] = {{Pose::Stand, 40}, {Pose::Breathe, 40}};
constexpr PreviewStep kConfirm[] = {
    {Pose::WindUp, 8}, {Pose::Slash, 6}, {Pose::FollowThrough, 14}, {Pose::Stand, 12}};
constexpr Pose kPoses[] = {Pose::Stand, Pose::Breathe, Pose::WindUp, Pose::Slash,
                           Pose::FollowThrough};

std::uint16_t poseIndex(Pose pose) {
    for (std::uint16_t i = 0; i < std::size(kPoses); ++i)
        if (kPoses[i] == pose) return i;
    return 0;
}

std::vector<std::uint8_t> palette(const CharacterArt& art) {
    std::vector<std::array<std::uint8_t, 4>> colours(kColours * kRun, {0, 0, 0, 0});
    for (int c = 0; c < kColours; ++c) {
        for (std::size_t i = 1; i < art.palette.size() && i < kRun; ++i) {
            Rgba p = art.palette[i];
            if (c > 0 && (i == kTunic || i == kTunicShade))
                p = kTunics[std::size_t(c - 1)][i == kTunic ? 0 : 1];
            colours[std::size_t(c * kRun) + i] = {p.r, p.g, p.b, p.a};
        }
    }
    return raniPalette16(colours);
}

// The pose in colour c: the art's palette indices moved into the colour's run.
std::vector<std::uint8_t> indices(const CharacterArt& art, Pose pose, int c) {
    RgbaImage image(art.canvasWidth, art.canvasHeight);
    art.draw(image, pose);
    std::vector<std::uint8_t> out = paletteIndices(image, art.palette);
    for (std::uint8_t& i : out)
        if (i != 0) i = std::uint8_t(c * kRun + i);
    return out;
}

RaniAnimationSpec animation(const PreviewStep* steps, std::size_t count, int c, bool loop) {
    RaniAnimationSpec a;
    a.flags = loop ? 1 : 0;
    const std::uint16_t first = std::uint16_t(c * std::size(kPoses));
    for (std::size_t s = 0; s < count; ++s)
        a.frameIds.insert(a.frameIds.end(), steps[s].frames,
                          std::uint16_t(first + poseIndex(steps[s].pose)));
    return a;
}

}  // namespace

void produceCharaPreview(SampleRoot& root) {
    const CharacterArt art = fighterArt();
    RaniSpec spec;
    spec.width = std::uint16_t(art.canvasWidth);
    spec.height = std::uint16_t(art.canvasHeight);
    spec.palettes.push_back(palette(art));
    spec.parts.push_back(
        {0, 0, std::int16_t(-art.originX), std::int16_t(-art.originY), spec.width, spec.height});
    for (int c = 0; c < kColours; ++c)
        for (Pose pose : kPoses) {
            const auto image = std::uint16_t(spec.images.size());
            spec.images.push_back({120, spec.width, spec.height, indices(art, pose, c)});
            spec.frames.push_back({image, 1, 1, {0}});
        }
    spec.animations.resize((kColours - 1) * 1000 + kPreviewBase + 2);
    for (int c = 0; c < kColours; ++c) {
        const std::size_t base = std::size_t(c * 1000 + kPreviewBase);
        spec.animations[base] = animation(kStanding, std::size(kStanding), c, true);
        spec.animations[base + 1] = animation(kConfirm, std::size(kConfirm), c, false);
    }
    root.add("/spec_win/ui/chara_preview.rani", writeRani(spec));
}
