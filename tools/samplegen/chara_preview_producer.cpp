// The character screens' preview ("/spec_win/ui/chara_preview.rani"): for each playable type
// (1-10), its preview animations at its type's preview base (10 x the type): standing and
// breathing (looping), and at base + 1 the confirm animation, a swing that ends standing. Each of
// a type's colours (four for types 1-4, two for the others) is an animation block of its own
// (colour x 1000 + base). All share one palette cut into runs, one run per type and colour (the
// palettes the type's stage files of that colour show, playablePalette), so one layer shows every
// colour.
#include <algorithm>
#include <array>
#include <vector>

#include "tools/content/rani_writer.h"
#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/character_model.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

namespace chara_preview_producer {

constexpr int kPaletteEntries = 256;

struct PreviewStep {
    Pose pose;
    std::uint16_t frames;
};
constexpr PreviewStep kStanding[] = {{Pose::Stand, 40}, {Pose::Breathe, 40}};
// The swing holds its striking pose: four poses a colour keep the file small.
constexpr PreviewStep kConfirm[] = {{Pose::WindUp, 8}, {Pose::Slash, 20}, {Pose::Stand, 12}};
constexpr Pose kPoses[] = {Pose::Stand, Pose::Breathe, Pose::WindUp, Pose::Slash};

// A previewed type: its art (drawn with the first palette), the palette of each colour, its
// preview base and where its colours' runs start in the shared palette.
struct PreviewType {
    CharacterArt art;
    std::vector<std::vector<Rgba>> palettes;
    std::uint16_t base = 0;
    std::vector<int> runStarts;
};

// A fighter in each colour the character screens offer, in the palettes its stage files show.
PreviewType previewed(int type) {
    PreviewType t{playableArt(type), {}, std::uint16_t(10 * type), {}};
    for (int c = 0; c < playableColourCount(type); ++c)
        t.palettes.push_back(playablePalette(type, c));
    return t;
}

std::vector<PreviewType> previewTypes() {
    std::vector<PreviewType> types;
    for (int type = 1; type <= 10; ++type) types.push_back(previewed(type));
    return types;
}

std::uint16_t poseIndex(Pose pose) {
    for (std::uint16_t i = 0; i < std::size(kPoses); ++i)
        if (kPoses[i] == pose) return i;
    return 0;
}

// Gives each type and colour a run of the shared palette as long as its own palette (index 0,
// clear, is shared by all) and returns the palette.
std::vector<std::uint8_t> palette(std::vector<PreviewType>& types) {
    std::vector<std::array<std::uint8_t, 4>> colours(kPaletteEntries, {0, 0, 0, 0});
    int next = 0;
    for (PreviewType& t : types)
        for (const std::vector<Rgba>& p : t.palettes) {
            t.runStarts.push_back(next);
            for (std::size_t i = 1; i < p.size(); ++i)
                colours.at(std::size_t(next) + i) = {p[i].r, p[i].g, p[i].b, p[i].a};
            next += int(p.size());
        }
    return raniPalette16(colours);
}

// The rectangle of the canvas that the preview's poses cover: every image of a type is cut to it.
using Cover = PixelBox;

Cover coverOfPoses(const CharacterArt& art) {
    Cover c;
    for (Pose pose : kPoses) {
        RgbaImage image(art.canvasWidth, art.canvasHeight);
        art.draw(image, pose);
        c.add(drawnBox(image));
    }
    return c;
}

// The pose, cut to the cover and placed at the top left of a canvas of the file's size (the
// loaders take only images of the file's size), with the art's palette indices moved into the
// run starting at `start`.
std::vector<std::uint8_t> indices(const CharacterArt& art, const Cover& cover, Pose pose, int start,
                                  int canvasWidth, int canvasHeight) {
    RgbaImage image(art.canvasWidth, art.canvasHeight);
    art.draw(image, pose);
    const std::vector<std::uint8_t> whole = paletteIndices(image, art.palette);
    std::vector<std::uint8_t> out(std::size_t(canvasWidth * canvasHeight), 0);
    for (int y = cover.y0; y <= cover.y1; ++y)
        for (int x = cover.x0; x <= cover.x1; ++x) {
            const std::uint8_t i = whole[std::size_t(y * art.canvasWidth + x)];
            out[std::size_t((y - cover.y0) * canvasWidth + x - cover.x0)] =
                i == 0 ? 0 : std::uint8_t(start + i);
        }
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

// The character screens place the preview at (336, 220), under the foot of their status panel
// (drawn over 288-396 x 40-172): each figure stands this far from that point, its lowest pixel on
// the row above the panel's bottom rim, under the name.
constexpr int kStandX = -8, kStandY = -52;

// One type's part (the poses' cover, placed across from the art's origin and with its lowest row
// on the stand line, so that no figure's feet reach the rim), pose images and frames, and its
// animations in every colour.
void addType(RaniSpec& spec, const PreviewType& t) {
    const auto part = std::uint16_t(spec.parts.size());
    const Cover cover = coverOfPoses(t.art);
    const auto w = std::uint16_t(cover.width()), h = std::uint16_t(cover.height());
    spec.parts.push_back(
        {0, 0, std::int16_t(cover.x0 - t.art.originX + kStandX), std::int16_t(kStandY - h), w, h});
    for (std::size_t c = 0; c < t.palettes.size(); ++c) {
        const auto first = std::uint16_t(spec.frames.size());
        for (Pose pose : kPoses) {
            const auto image = std::uint16_t(spec.images.size());
            spec.images.push_back(
                {120, spec.width, spec.height,
                 indices(t.art, cover, pose, t.runStarts[c], spec.width, spec.height)});
            spec.frames.push_back({image, 1, 1, {part}});
        }
        const std::size_t base = c * 1000 + t.base;
        if (spec.animations.size() < base + 2) spec.animations.resize(base + 2);
        spec.animations[base] = animation(kStanding, std::size(kStanding), first, true);
        spec.animations[base + 1] = animation(kConfirm, std::size(kConfirm), first, false);
    }
}

}  // namespace chara_preview_producer

void produceCharaPreview(SampleRoot& root) {
    using namespace chara_preview_producer;
    std::vector<PreviewType> types = previewTypes();
    RaniSpec spec;
    // The file's canvas holds the largest cover: every image is of its size.
    for (const PreviewType& t : types) {
        const Cover cover = coverOfPoses(t.art);
        spec.width = std::max(spec.width, std::uint16_t(cover.width()));
        spec.height = std::max(spec.height, std::uint16_t(cover.height()));
    }
    spec.palettes.push_back(palette(types));
    for (const PreviewType& t : types) addType(spec, t);
    root.add("/spec_win/ui/chara_preview.rani", writeRani(spec));
}
