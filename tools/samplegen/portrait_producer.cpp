// The guide's bust-up portrait: a purple-haired young woman in a navy cloak and a red scarf, her
// face calm (animation 0) or smiling (animation 1), drawn in screen units and stored at three
// pixels a unit as 32-bit colours. None of her colours has every channel a multiple of 17, the
// sample characters' 4-bit colours by which the played tests find them on the screen.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/content/rani_writer.h"
#include "tools/samplegen/portrait_art.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

namespace portrait_producer {

constexpr int kScale = kPortraitPixelsPerUnit;
constexpr int kWidth = kGuidePortraitUnitsWide * kScale, kHeight = kGuidePortraitUnitsHigh * kScale;
constexpr std::uint32_t kRgbaBytes = 2;  // bytes red, green, blue, alpha

constexpr Rgba kHair{120, 70, 150, 255}, kHairInk{58, 30, 76, 255};
constexpr Rgba kSkin{250, 220, 192, 255}, kSkinShade{232, 190, 160, 255},
    kSkinInk{122, 72, 52, 255};
constexpr Rgba kCloak{44, 78, 142, 255}, kCloakInk{22, 30, 58, 255};
constexpr Rgba kScarf{196, 62, 72, 255}, kScarfInk{110, 30, 38, 255};
constexpr Rgba kFlower{236, 120, 150, 255}, kEyes{54, 40, 82, 255}, kGlint{250, 250, 246, 255};
constexpr Rgba kMouth{176, 88, 92, 255}, kOpenMouth{190, 70, 86, 255};
constexpr Rgba kBlush{244, 150, 156, 150};

// Draws shapes given in screen units on the picture of kScale pixels a unit.
class UnitPainter {
public:
    explicit UnitPainter(RgbaImage& image) : image_(image) {}

    void fill(const Shape& shape, ShapeBounds b, Rgba colour) {
        image_.fill(inPixels(shape), inPixels(b), colour);
    }
    // The shape ringed by an outline one pixel of the picture wide, a third of a unit.
    void outlined(const Shape& shape, ShapeBounds b, Rgba colour, Rgba ink) {
        image_.fillOutlined(inPixels(shape), inPixels(b), colour, ink, float(kScale) / 3);
    }

private:
    static Shape inPixels(const Shape& s) {
        return [s](float x, float y) { return s(x / kScale, y / kScale) * kScale; };
    }
    static ShapeBounds inPixels(ShapeBounds b) {
        return {b.left * kScale, b.top * kScale, b.right * kScale, b.bottom * kScale};
    }
    RgbaImage& image_;
};

// Inside both shapes.
Shape both(Shape a, Shape b) {
    return [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
// The part of a shape above (y less than) the line.
Shape above(Shape s, float line) {
    return both(std::move(s), [line](float, float y) { return y - line; });
}

ShapeBounds box(float left, float top, float right, float bottom) {
    return {left, top, right, bottom};
}

// Back to front: the hair behind her, her cloak, neck and scarf, her ears and face, and the hair
// over them with its flower.
void paintFigure(UnitPainter& p) {
    constexpr float kCx = kGuidePortraitUnitsWide / 2.0f;
    p.outlined(ellipseShape(kCx, 50, 30, 40), box(16, 8, 80, 92), kHair, kHairInk);
    p.outlined(roundRectShape(10, 92, 86, 230, 24), box(8, 90, 88, kGuidePortraitUnitsHigh), kCloak,
               kCloakInk);
    p.outlined(roundRectShape(41, 70, 55, 96, 5), box(39, 68, 57, 98), kSkinShade, kSkinInk);
    p.outlined(capsuleShape(34, 93, 62, 93, 5), box(27, 86, 69, 100), kScarf, kScarfInk);
    p.outlined(capsuleShape(55, 96, 58, 118, 4), box(49, 90, 64, 124), kScarf, kScarfInk);
    for (float ear : {28.0f, 68.0f})
        p.outlined(ellipseShape(ear, 54, 3.5f, 5), box(ear - 5, 47, ear + 5, 61), kSkin, kSkinInk);
    p.outlined(ellipseShape(kCx, 52, 20, 23), box(26, 27, 70, 77), kSkin, kSkinInk);
    // The fringe falls in scallops over the brow.
    const Shape fringe = [=](float x, float y) {
        return y - (36.0f + 6.0f * std::abs(std::sin((x - kCx) * 0.32f)));
    };
    // Inked along its scallops only: its crown lies on the hair behind.
    const Shape cap = ellipseShape(kCx, 40, 24, 26);
    p.fill(both(cap, [=](float x, float y) { return fringe(x, y - 1.0f / 3); }),
           box(22, 12, 74, 45), kHairInk);
    p.fill(both(cap, fringe), box(22, 12, 74, 44), kHair);
    for (float side : {-1.0f, 1.0f})
        p.outlined(capsuleShape(kCx + 21 * side, 44, kCx + 23 * side, 80, 5),
                   box(kCx + 22 * side - 7, 38, kCx + 22 * side + 7, 86), kHair, kHairInk);
    p.outlined(circleShape(66, 24, 5), boundsAround(66, 24, 6), kFlower, kHairInk);
    p.fill(capsuleShape(kCx, 60, kCx + 0.6f, 61.5f, 0.5f), boundsAround(kCx, 61, 2), kSkinShade);
}

void paintCalmFace(UnitPainter& p) {
    constexpr float kCx = kGuidePortraitUnitsWide / 2.0f;
    for (float side : {-1.0f, 1.0f}) {
        const float eye = kCx + 8 * side;
        p.fill(ellipseShape(eye, 54, 3.4f, 4.6f), boundsAround(eye, 54, 6), kEyes);
        p.fill(circleShape(eye + 1.2f, 52.4f, 1.3f), boundsAround(eye + 1.2f, 52.4f, 2), kGlint);
        p.fill(capsuleShape(eye - 3.5f * side, 46.6f, eye + 3 * side, 45.8f, 0.8f),
               boundsAround(eye, 46, 5), kHairInk);
    }
    p.fill(capsuleShape(kCx - 2.2f, 66, kCx + 2.2f, 66, 0.7f), boundsAround(kCx, 66, 4), kMouth);
}

void paintSmilingFace(UnitPainter& p) {
    constexpr float kCx = kGuidePortraitUnitsWide / 2.0f;
    for (float side : {-1.0f, 1.0f}) {
        const float eye = kCx + 8 * side;
        // Eyes closed in a smile: the upper half of a ring.
        const Shape arc = [=](float x, float y) {
            return std::abs(std::hypot(x - eye, y - 57) - 3.6f) - 0.9f;
        };
        p.fill(above(arc, 56.5f), boundsAround(eye, 55, 6), kEyes);
        p.fill(capsuleShape(eye - 3.5f * side, 46, eye + 3 * side, 45, 0.8f),
               boundsAround(eye, 46, 5), kHairInk);
        p.fill(ellipseShape(kCx + 13 * side, 63, 3.2f, 1.6f), boundsAround(kCx + 13 * side, 63, 4),
               kBlush);
    }
    const Shape openMouth =
        both(ellipseShape(kCx, 65, 4.4f, 3.4f), [](float, float y) { return 65.0f - y; });
    p.outlined(openMouth, boundsAround(kCx, 67, 6), kOpenMouth, kSkinInk);
}

std::vector<std::uint8_t> guideRani() {
    RaniSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.format = kRgbaBytes;
    // One part for every expression: the whole picture, its bottom centre on the layer.
    spec.parts.push_back(
        {0, 0, std::int16_t(-kWidth / 2), std::int16_t(-kHeight), kWidth, kHeight});
    for (int e = 0; e < kGuideExpressionCount; ++e) {
        const auto id = std::uint16_t(e);
        spec.images.push_back({kRgbaBytes, kWidth, kHeight, drawGuidePortrait(e).bytes()});
        spec.frames.push_back({id, 1, 1, {0}});
        spec.animations.push_back({0, {id}});
    }
    return writeRani(spec);
}

}  // namespace portrait_producer

RgbaImage drawGuidePortrait(int expression) {
    using namespace portrait_producer;
    RgbaImage image(kWidth, kHeight);
    UnitPainter painter(image);
    paintFigure(painter);
    if (expression == kGuideSmiling)
        paintSmilingFace(painter);
    else
        paintCalmFace(painter);
    return image;
}

void producePortraits(SampleRoot& root) {
    root.add("/spec_win/bu/BUP_01_sora.rani", portrait_producer::guideRani());
}
