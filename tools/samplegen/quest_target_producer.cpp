// The quest line's target pictures, "/spec_win/lang_en/misc/quest_target.rani" and its Japanese
// twin: animation 0 holds one step per target kind (0 none, 1 reach the end, 2 defeat a number
// of enemies, 3-11 the other area kinds), each a round badge of its own colour with as many
// pips as its kind, drawn at three pixels per screen unit.
#include <cmath>

#include "tools/content/rani_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"

namespace {

constexpr int kTargetKinds = 12;
constexpr int kCanvas = 48;              // px
constexpr std::uint32_t kRgbaBytes = 2;  // pixel format: bytes red, green, blue, alpha
constexpr int kPixelScale = 3;           // canvas pixels a screen unit
// A part's place and size are in screen units, as the picture's pixel scale reads them: the
// badge's 16 units square, centred on the layer's place, (324, 23), inside the quest line's box
// (y 0 to 34).
constexpr std::uint16_t kUnits = kCanvas / kPixelScale;
constexpr std::int16_t kCentre = -std::int16_t(kUnits / 2);

RgbaImage drawBadge(int kind) {
    static constexpr Rgba kColours[kTargetKinds] = {
        {90, 90, 90, 255},   {60, 170, 90, 255},  {200, 60, 50, 255},   {60, 110, 200, 255},
        {220, 170, 40, 255}, {150, 80, 190, 255}, {40, 170, 180, 255},  {230, 120, 40, 255},
        {120, 140, 60, 255}, {200, 90, 140, 255}, {110, 110, 170, 255}, {170, 130, 90, 255}};
    RgbaImage image(kCanvas, kCanvas);
    const float c = kCanvas / 2.0f;
    image.fillOutlined(circleShape(c, c, 18), boundsAround(c, c, 22), kColours[kind],
                       {250, 240, 210, 255}, 2.5f);
    for (int pip = 0; pip < kind; ++pip) {
        const float angle = 6.2831853f * float(pip) / float(kind) - 1.5707963f;
        const float x = c + 10.0f * std::cos(angle), y = c + 10.0f * std::sin(angle);
        image.fill(circleShape(x, y, 2.5f), boundsAround(x, y, 4), {255, 255, 255, 255});
    }
    return image;
}

std::vector<std::uint8_t> questTargetRani() {
    RaniSpec spec;
    spec.width = spec.height = kCanvas;
    spec.format = kRgbaBytes;
    spec.pixelScale = float(kPixelScale);
    spec.animations.resize(1);
    for (int kind = 0; kind < kTargetKinds; ++kind) {
        const RgbaImage badge = drawBadge(kind);
        spec.images.push_back({kRgbaBytes, kCanvas, kCanvas, badge.bytes()});
        spec.parts.push_back({0, 0, kCentre, kCentre, kUnits, kUnits});
        const auto id = std::uint16_t(kind);
        spec.frames.push_back({id, 1, 1, {id}});
        spec.animations[0].frameIds.push_back(id);
    }
    return writeRani(spec);
}

}  // namespace

void produceQuestTargets(SampleRoot& root) {
    const std::vector<std::uint8_t> rani = questTargetRani();
    root.add("/spec_win/lang_en/misc/quest_target.rani", rani);
    root.add("/spec_win/lang_jp/misc/quest_target.rani", rani);
}
