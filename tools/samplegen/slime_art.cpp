// The sample slime: a round green jelly with a shine and big eyes that squashes, stretches and
// leans for its poses.
#include <cmath>

#include "tools/samplegen/character_model.h"

namespace slime_art {

// Each value is a row number of kPalette, so both lists must keep the same order. slimeDescription
// also recolours rows 1 to 4 by number for its blue set, so moving Ink, Body, Shade or Shine would
// tint the wrong parts.
enum Colour : std::uint8_t { Clear, Ink, Body, Shade, Shine, EyeWhite, Pupil, Mouth };

const std::vector<Rgba> kPalette = {
    {0, 0, 0, 0},         {17, 51, 34, 255},    {102, 204, 102, 255}, {51, 153, 85, 255},
    {221, 255, 221, 255}, {255, 255, 255, 255}, {17, 17, 34, 255},    {136, 34, 51, 255},
};

// The defaults are the standing pose. poseOf fills the members by position, so a new one belongs
// at the end.
struct SlimePose {
    float width = 1, height = 1;  // squash and stretch
    float lean = 0;               // px the top shifts forward
    float rise = 0;               // px above the ground
    bool eyesShut = false, mouthOpen = false;
    bool upsideDown = false;
};

// Trailing values left out of a row keep their defaults, and Count or an unlisted value falls
// through to the standing pose.
SlimePose poseOf(Pose p) {
    switch (p) {
        case Pose::Stand:
            return {};
        case Pose::Breathe:
            return {1.08f, 0.92f};
        case Pose::Turn:
            return {0.95f, 1.05f, -3};
        case Pose::Walk1:
        case Pose::Run1:
            return {1.12f, 0.88f, 2};
        case Pose::Walk2:
            return {0.94f, 1.08f, 4, 3};
        case Pose::Walk3:
        case Pose::Run2:
            return {0.9f, 1.12f, 3, 6};
        case Pose::Walk4:
            return {1.04f, 0.96f, 1};
        case Pose::Hop:
            return {0.9f, 1.1f, -4, 10};
        case Pose::Crouch:
        case Pose::Kneel:
            return {1.22f, 0.78f};
        case Pose::Rise:
            return {0.82f, 1.2f, 0, 12};
        case Pose::Apex:
            return {1.0f, 1.0f, 0, 18};
        case Pose::Fall:
            return {0.9f, 1.12f, 0, 12};
        case Pose::Appeal:
            return {0.92f, 1.1f, 0, 0, false, true};
        case Pose::WindUp:
            return {1.18f, 0.82f, -6, 0, false, true};
        case Pose::Slash:
        case Pose::Thrust:
        case Pose::AirSlash:
        case Pose::Spin:
            return {0.86f, 1.1f, 10, 8, false, true};
        case Pose::FollowThrough:
            return {1.1f, 0.9f, 6, 0, false, true};
        case Pose::Guard:
            return {1.15f, 0.85f, -3};
        case Pose::Flinch:
            return {1.1f, 0.9f, -6, 0, true};
        case Pose::KnockBack:
            return {0.95f, 1.0f, -8, 2, true};
        case Pose::Blown:
            return {0.9f, 1.05f, -10, 14, true};
        case Pose::LieUp:
            return {1.35f, 0.6f, 0, 0, true};
        case Pose::LieDown:
            // The last flag makes drawSlime stop before the face, so the shut eyes have no visible
            // effect here.
            return {1.3f, 0.62f, 0, 0, true, false, true};
        case Pose::Count:
            break;
    }
    return {};
}

void fillPart(RgbaImage& image, const Shape& shape, ShapeBounds bounds, Colour colour) {
    image.fill(shape, bounds, kPalette[colour], 0, true);
}

void drawEyes(RgbaImage& image, const SlimePose& s, float cx, float cy) {
    // The offsets average 2 px forward of cx, the same column drawSlime centres the mouth on.
    for (float dx : {-4.0f, 8.0f}) {
        const float ex = cx + dx, ey = cy;
        if (s.eyesShut) {
            fillPart(image, capsuleShape(ex - 3, ey, ex + 3, ey + 1, 1.0f), boundsAround(ex, ey, 5),
                     Pupil);
            continue;
        }
        image.fillOutlined(ellipseShape(ex, ey, 3.6f, 5.0f), boundsAround(ex, ey, 6),
                           kPalette[EyeWhite], kPalette[Ink], 1.0f, true);
        fillPart(image, ellipseShape(ex + 1.2f, ey + 0.8f, 2.0f, 3.2f), boundsAround(ex, ey, 5),
                 Pupil);
        fillPart(image, circleShape(ex + 1.6f, ey - 0.8f, 0.9f), boundsAround(ex, ey, 5), EyeWhite);
    }
}

void drawSlime(RgbaImage& image, Pose which, int originX, int originY) {
    const SlimePose s = poseOf(which);
    const float rx = 24 * s.width, ry = 18 * s.height;
    const float cx = float(originX) + s.lean * 0.5f, cy = float(originY) - 2 - s.rise - ry;
    // The reach comes from rx alone but has to cover the height too: Rise, the tallest pose, has
    // ry 21.6 against rx + 4 = 23.68.
    const ShapeBounds all = boundsAround(cx, cy, rx + 4);
    // A jelly dome: an ellipse whose lower half is flattened toward the ground.
    const Shape dome = [=](float x, float y) {
        // Standing, ry is 18, so the top lies 18 px above the centre and the bottom 18 / 1.6 =
        // 11.25 px below it.
        const float sy = y > cy ? (y - cy) * 1.6f : y - cy;
        // The skew is nil at the centre and half the lean at the top; cx already holds the other
        // half. With Slash's lean of 10 the centre moves 5 px and the top 10.
        const float sx = x - cx - s.lean * (cy - y) / ry * 0.5f;
        // Scaling by the smaller radius turns the ratio into rough pixels, negative inside, which
        // the 2.5 px inset of the shade relies on.
        return (std::hypot(sx / rx, sy / ry) - 1.0f) * std::min(rx, ry);
    };
    image.fillOutlined(dome, all, kPalette[Body], kPalette[Ink], 1.5f, true);
    const float shadeY = s.upsideDown ? cy - ry * 0.3f : cy + ry * 0.35f;
    // The larger of two distances keeps only the overlap: at least about 2.5 px inside the dome
    // and below shadeY. Upside down, shadeY rises above the centre, so the shade covers more of
    // the body.
    fillPart(
        image, [&](float x, float y) { return std::max(dome(x, y) + 2.5f, shadeY - y); }, all,
        Shade);
    const float shineX = cx - rx * 0.45f, shineY = cy - ry * 0.45f;
    fillPart(image, ellipseShape(shineX, shineY, rx * 0.18f, ry * 0.14f), all, Shine);
    if (s.upsideDown) return;
    const float faceX = cx + rx * 0.2f + s.lean * 0.3f, faceY = cy - ry * 0.05f;
    drawEyes(image, s, faceX, faceY);
    if (s.mouthOpen)
        image.fillOutlined(ellipseShape(faceX + 2, faceY + 9, 4.0f, 3.0f),
                           boundsAround(faceX + 2, faceY + 9, 5), kPalette[Mouth], kPalette[Ink],
                           1.0f, true);
}

}  // namespace slime_art

CharacterArt slimeArt() {
    using namespace slime_art;
    // slimeDescription reads this palette back from the result as its first colour set and as the
    // base of the blue one.
    return paintedArt(96, 80, 46, 78, kPalette, drawSlime, {0.45f, 0.7f, 0.8f, 0.35f, 0});
}
