// The character panel's pictures (panel_picture.h). A fighter is its standing pose, each pixel of
// its art a block of pixels as large as lets the tallest figure stand between the name plate and
// the foot line, so that it keeps the hard outlines its stage art has. The pictures are indices
// into one shared palette; only the crest lies in the leading part a streaming load reads, and a
// fighter's picture is read when the panel first shows it.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/objects/chara_type_param.h"
#include "tools/content/rani_writer.h"
#include "tools/samplegen/character_kit.h"
#include "tools/samplegen/panel_picture.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/shared_palette.h"
#include "tools/samplegen/ui_sheet.h"

namespace panel_picture_producer {

constexpr int kScale = kPanelPicturePixelsPerUnit;
constexpr int kWidth = kPanelPictureWidth * kScale, kHeight = kPanelPictureHeight * kScale;  // px
constexpr int kFighters = 10;
constexpr std::uint32_t kIndexed32 = 121;  // 8-bit indices into 32-bit entries

// In the picture's pixels: the name plate along the top, the foot line, the figure's room.
constexpr int kPlateLeft = (kPanelPictureNameLeft - kPanelPictureLeft) * kScale;
constexpr int kPlateTop = (kPanelPictureNameTop - kPanelPictureTop) * kScale;
constexpr int kPlateWidth = kPanelPictureNameWidth * kScale;
constexpr int kPlateHeight = kPanelPictureNameHeight * kScale;
constexpr int kNameSize = 15 * kScale;
constexpr int kFootY = 182 * kScale, kFigureTop = 30 * kScale;
constexpr int kMiddleX = kWidth / 2;
constexpr int kMostPixelsPerArtPixel = 2 * kScale;

constexpr Rgba kHalo{214, 200, 255, 255}, kShadow{20, 12, 36, 153};
constexpr int kHaloLevels = 9;  // of the palette's sixteen alpha levels, the strongest
constexpr Rgba kPlateFaceTop{56, 66, 124, 255}, kPlateFaceBottom{26, 30, 64, 255};
constexpr Rgba kInk{20, 18, 40, 255}, kGold{240, 200, 90, 255}, kGem{120, 200, 240, 255};

// A pale glow behind the figure, strongest at its middle, with a shadow under the feet: the dark
// outlines of every fighter stand out against it from the backdrop's purple. The glow's strength
// is dithered a screen unit at a time between the palette's sixteen levels, so that it fades
// without rings and takes no more than those sixteen entries.
void drawHalo(RgbaImage& image) {
    static constexpr float kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const float cx = float(kMiddleX), cy = float(kFootY) * 0.58f;
    const float rx = float(kWidth) / 2, ry = float(kFootY - kPlateHeight) * 0.62f;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float u = (float(x) + 0.5f - cx) / rx, v = (float(y) + 0.5f - cy) / ry;
            const float fall = std::clamp(1.0f - (u * u + v * v), 0.0f, 1.0f);
            const float threshold = (kBayer[(y / kScale) % 4][(x / kScale) % 4] + 0.5f) / 16.0f;
            const int level = int(std::floor(fall * kHaloLevels + threshold));
            if (level > 0) image.set(x, y, {kHalo.r, kHalo.g, kHalo.b, std::uint8_t(level * 17)});
        }
    const float fx = float(kMiddleX), fy = float(kFootY);
    image.fill(ellipseShape(fx, fy, 40.0f * kScale, 6.0f * kScale),
               boundsAround(fx, fy, 41.0f * kScale), kShadow, 0.0f, true);
}

// The type's standing pose, each art pixel a square block, centred across the picture with its
// lowest row on the foot line.
void drawFighter(RgbaImage& image, int typeId) {
    const CharacterArt art = playableArt(typeId);
    RgbaImage pose(art.canvasWidth, art.canvasHeight);
    art.draw(pose, Pose::Stand);
    const PixelBox cover = drawnBox(pose);
    if (cover.empty()) return;
    const int block = std::clamp(
        std::min((kFootY - kFigureTop) / cover.height(), (kWidth - 2 * kScale) / cover.width()), 1,
        kMostPixelsPerArtPixel);
    const int left = kMiddleX - cover.width() * block / 2, top = kFootY - cover.height() * block;
    for (int y = 0; y < cover.height() * block; ++y)
        for (int x = 0; x < cover.width() * block; ++x) {
            const Rgba c = pose.at(cover.x0 + x / block, cover.y0 + y / block);
            if (c.a > 0) image.blend(left + x, top + y, c, float(c.a) / 255.0f);
        }
}

// The name plate along the picture's top, the name in the language.
void drawName(RgbaImage& image, int typeId, bool japanese) {
    drawSheetPanel(image, kPlateLeft, kPlateTop, kPlateWidth, kPlateHeight, kPlateFaceTop,
                   kPlateFaceBottom, float(kPlateHeight) / 2);
    const char16_t* name = charaTypeParam(typeId).shortName[japanese ? 0 : 1];
    std::u32string text;
    for (const char16_t* c = name; c && *c; ++c) text += char32_t(*c);
    drawSheetLabel(image, text, kPlateLeft, kPlateTop, kPlateWidth, kPlateHeight, kNameSize);
}

// A gold shield with a blue gem: the panel's picture before a character is chosen.
void drawCrest(RgbaImage& image) {
    const float cx = float(kMiddleX), top = 60.0f * kScale, w = 40.0f * kScale, h = 100.0f * kScale;
    const Shape shield = [=](float x, float y) {
        const float dx = std::abs(x - cx), dy = y - top;
        // The top edge, the sides, and the point where the sides close in below the middle.
        const float narrowing = std::max(0.0f, dy - h * 0.45f) / (h * 0.55f);
        return std::max({-dy, dy - h, dx - w * (1.0f - narrowing * narrowing)});
    };
    image.fillOutlined(shield, {cx - w - 4, top - 4, cx + w + 4, top + h + 4}, kGold, kInk,
                       float(kScale), true);
    const float gy = top + h * 0.38f;
    image.fillOutlined(circleShape(cx, gy, 12.0f * kScale), boundsAround(cx, gy, 13.0f * kScale),
                       kGem, kInk, float(kScale), true);
}

std::vector<std::uint8_t> panelPictureRani(SampleRoot& root, const std::string& path,
                                           bool japanese) {
    RaniSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.format = kIndexed32;
    spec.pixelScale = float(kScale);
    spec.leadingImages = 1;
    spec.parts.push_back({0, 0, std::int16_t(kPanelPictureLeft - kPanelPictureLayerX),
                          std::int16_t(kPanelPictureTop - kPanelPictureLayerY),
                          std::uint16_t(kPanelPictureWidth), std::uint16_t(kPanelPictureHeight)});
    // The fighters' own colours and the halo's take their entries first, so that past the
    // palette's room only the blends of the words' edges take the nearest entries.
    SharedPalette palette;
    for (int type = 1; type <= kFighters; ++type)
        for (const Rgba& c : playableArt(type).palette) palette.indexOf(c);
    for (int level = 1; level <= kHaloLevels; ++level)
        palette.indexOf({kHalo.r, kHalo.g, kHalo.b, std::uint8_t(level * 17)});
    for (int type = 0; type <= kFighters; ++type) {
        const RgbaImage picture = drawPanelPicture(type, japanese);
        std::vector<std::uint8_t> indices;
        indices.reserve(std::size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) indices.push_back(palette.indexOf(picture.at(x, y)));
        const auto id = std::uint16_t(type);
        spec.images.push_back({kIndexed32, kWidth, kHeight, std::move(indices)});
        root.addImageWords(path, picture.words(), type);
        spec.frames.push_back({id, 1, 1, {0}});
        const std::size_t animation = type == 0 ? 0 : charaTypeParam(type).previewAnimBase;
        if (spec.animations.size() <= animation) spec.animations.resize(animation + 1);
        spec.animations[animation] = {0, {id}};
    }
    spec.palettes.push_back(palette.bytes());
    return writeRani(spec);
}

}  // namespace panel_picture_producer

RgbaImage drawPanelPicture(int typeId, bool japanese) {
    using namespace panel_picture_producer;
    RgbaImage image(kWidth, kHeight);
    drawHalo(image);
    if (typeId < 1 || typeId > kFighters) {
        drawCrest(image);
        return image;
    }
    drawFighter(image, typeId);
    drawName(image, typeId, japanese);
    return image;
}

void producePanelPictures(SampleRoot& root) {
    using namespace panel_picture_producer;
    for (const auto& [path, japanese] : {std::pair{"/spec_win/lang_en/misc/ui_comm.rani", false},
                                         {"/spec_win/lang_jp/misc/ui_comm.rani", true}})
        root.add(path, panelPictureRani(root, path, japanese));
}
