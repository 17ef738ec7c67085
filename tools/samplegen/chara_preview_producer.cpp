// The character screens' preview ("/spec_win/ui/chara_preview.rani"): for each previewed type,
// its preview animations at its type's preview base (the heroine 10, the zozoko 30): standing
// and breathing (looping), and at base + 1 the confirm animation, a swing that ends standing.
// Each of a type's four colours is an animation block of its own (colour x 1000 + base). All
// share one palette of 16-entry runs, one run per type and colour (the heroine's colours differ
// in the tunic, the zozoko's are its four robe palettes), so one layer shows every colour. The
// other types have no preview.
#include <algorithm>
#include <array>
#include <vector>

#include "tools/content/rani_writer.h"
#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/character_model.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

namespace {

constexpr int kColours = 4;
constexpr int kRun = 16;  // palette entries a colour takes
constexpr std::uint8_t kTunic = 4, kTunicShade = 5;
// The heroine's tunic and its shade for colours 1-3 (colour 0 keeps the art's own).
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

// A previewed type: its art (drawn with the first palette), the palette of each colour and its
// preview base.
struct PreviewType {
    CharacterArt art;
    std::array<std::vector<Rgba>, kColours> palettes;
    std::uint16_t base = 0;
};

PreviewType heroine() {
    PreviewType t{fighterArt(), {}, 10};
    for (int c = 0; c < kColours; ++c) {
        std::vector<Rgba> p = t.art.palette;
        if (c > 0) {
            p[kTunic] = kTunics[std::size_t(c - 1)][0];
            p[kTunicShade] = kTunics[std::size_t(c - 1)][1];
        }
        t.palettes[std::size_t(c)] = p;
    }
    return t;
}

PreviewType zozoko() {
    const CharacterDescription d = zozokoDescription();
    PreviewType t{kitArt(d), {}, 30};
    for (int c = 0; c < kColours; ++c) t.palettes[std::size_t(c)] = d.palettes[std::size_t(c)];
    return t;
}

std::uint16_t poseIndex(Pose pose) {
    for (std::uint16_t i = 0; i < std::size(kPoses); ++i)
        if (kPoses[i] == pose) return i;
    return 0;
}

std::vector<std::uint8_t> palette(const std::vector<PreviewType>& types) {
    std::vector<std::array<std::uint8_t, 4>> colours(types.size() * kColours * kRun, {0, 0, 0, 0});
    for (std::size_t t = 0; t < types.size(); ++t)
        for (std::size_t c = 0; c < kColours; ++c) {
            const std::vector<Rgba>& p = types[t].palettes[c];
            for (std::size_t i = 1; i < p.size() && i < kRun; ++i)
                colours[(t * kColours + c) * kRun + i] = {p[i].r, p[i].g, p[i].b, p[i].a};
        }
    return raniPalette16(colours);
}

// The pose in palette run `run`: the art's palette indices moved into the run.
std::vector<std::uint8_t> indices(const CharacterArt& art, Pose pose, std::size_t run) {
    RgbaImage image(art.canvasWidth, art.canvasHeight);
    art.draw(image, pose);
    std::vector<std::uint8_t> out = paletteIndices(image, art.palette);
    for (std::uint8_t& i : out)
        if (i != 0) i = std::uint8_t(run * kRun + i);
    return out;
}

RaniAnimationSpec animation(const PreviewStep* steps, std::size_t count, std::uint16_t first,
                            bool loop) {
    RaniAnimationSpec a;
    a.flags = loop ? 1 : 0;
    for (std::size_t s = 0; s < count; ++s)
        a.frameIds.insert(a.frameIds.end(), steps[s].frames,
                          std::uint16_t(first + poseIndex(steps[s].pose)));
    return a;
}

// One type's part, pose images and frames, and its animations in every colour.
void addType(RaniSpec& spec, const PreviewType& t, std::size_t typeIndex) {
    const auto part = std::uint16_t(spec.parts.size());
    const auto w = std::uint16_t(t.art.canvasWidth), h = std::uint16_t(t.art.canvasHeight);
    spec.parts.push_back({0, 0, std::int16_t(-t.art.originX), std::int16_t(-t.art.originY), w, h});
    for (std::size_t c = 0; c < kColours; ++c) {
        const auto first = std::uint16_t(spec.frames.size());
        for (Pose pose : kPoses) {
            const auto image = std::uint16_t(spec.images.size());
            spec.images.push_back({120, w, h, indices(t.art, pose, typeIndex * kColours + c)});
            spec.frames.push_back({image, 1, 1, {part}});
        }
        const std::size_t base = c * 1000 + t.base;
        if (spec.animations.size() < base + 2) spec.animations.resize(base + 2);
        spec.animations[base] = animation(kStanding, std::size(kStanding), first, true);
        spec.animations[base + 1] = animation(kConfirm, std::size(kConfirm), first, false);
    }
}

}  // namespace

void produceCharaPreview(SampleRoot& root) {
    const std::vector<PreviewType> types = {heroine(), zozoko()};
    RaniSpec spec;
    for (const PreviewType& t : types) {
        spec.width = std::max(spec.width, std::uint16_t(t.art.canvasWidth));
        spec.height = std::max(spec.height, std::uint16_t(t.art.canvasHeight));
    }
    spec.palettes.push_back(palette(types));
    for (std::size_t i = 0; i < types.size(); ++i) addType(spec, types[i], i);
    root.add("/spec_win/ui/chara_preview.rani", writeRani(spec));
}
