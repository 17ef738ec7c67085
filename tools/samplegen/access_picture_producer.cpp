// The network entry's access picture, "/spec_win/lang_en/misc/access_pic.rani" and its Japanese
// twin: seven looks (animations 0-6, one picked at random), each a dark plate with a globe of its
// own colour and the word for connecting, drawn at three pixels a screen unit. The layer stands at
// (600, 362), so the part's offset brings the plate to (160, 204)-(300, 228), clear of the
// spinner turning at (348, 200). The layer scales the textures only: the part's rectangle and
// offset are in screen units.
#include <cmath>
#include <string>
#include <utility>

#include "tools/content/rani_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace access_picture_producer {

constexpr int kScale = 3, kLooks = 7;
constexpr int kUnitsWide = 140, kUnitsHigh = 24;
constexpr int kWidth = kUnitsWide * kScale, kHeight = kUnitsHigh * kScale;  // px
constexpr std::uint32_t kRgbaBytes = 2;  // bytes red, green, blue, alpha
constexpr std::int16_t kOffsetX = -440, kOffsetY = -158;

RgbaImage look(int index, bool japanese) {
    static constexpr Rgba kGlobes[kLooks] = {
        {70, 150, 240, 255}, {90, 200, 120, 255},  {240, 170, 60, 255}, {200, 100, 220, 255},
        {60, 200, 210, 255}, {240, 110, 110, 255}, {200, 200, 90, 255}};
    RgbaImage image(kWidth, kHeight);
    drawSheetPanel(image, 0, 0, kWidth, kHeight, {30, 36, 80, 255}, {16, 18, 46, 255});
    const float c = 12.0f * kScale, r = 8.0f * kScale;
    image.fillOutlined(circleShape(c, c, r), boundsAround(c, c, r + 3), kGlobes[index],
                       {250, 245, 230, 255}, 2.0f);
    const Shape meridian = [=](float x, float y) {
        return std::fabs(std::hypot((x - c) * 2.2f, y - c) - r) - 1.5f;
    };
    image.fill(meridian, boundsAround(c, c, r), {250, 245, 230, 255});
    image.fillRect(int(c - r), int(c) - 1, int(2 * r), 3, {250, 245, 230, 255});
    drawSheetLabel(image, japanese ? U"接続中..." : U"Connecting...", 24 * kScale, 0,
                   kWidth - 26 * kScale, kHeight, 13 * kScale);
    return image;
}

std::vector<std::uint8_t> accessRani(SampleRoot& root, const std::string& path, bool japanese) {
    RaniSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.format = kRgbaBytes;
    spec.pixelScale = float(kScale);
    for (int i = 0; i < kLooks; ++i) {
        const RgbaImage image = look(i, japanese);
        spec.images.push_back({kRgbaBytes, kWidth, kHeight, image.bytes()});
        root.addImageWords(path, image.words(), i);
        spec.parts.push_back({0, 0, kOffsetX, kOffsetY, kUnitsWide, kUnitsHigh});
        const auto id = std::uint16_t(i);
        spec.frames.push_back({id, 1, 1, {id}});
        spec.animations.push_back({1, {id}});
    }
    return writeRani(spec);
}

}  // namespace access_picture_producer

void produceAccessPicture(SampleRoot& root) {
    using namespace access_picture_producer;
    for (const auto& [path, japanese] : {std::pair{"/spec_win/lang_en/misc/access_pic.rani", false},
                                         {"/spec_win/lang_jp/misc/access_pic.rani", true}})
        root.add(path, accessRani(root, path, japanese));
}
