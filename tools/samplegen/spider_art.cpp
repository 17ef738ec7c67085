// The sample spider: a dark round abdomen behind a smaller head with red eyes and fangs, on
// eight jointed legs that crouch, spread and tuck for its poses.
#include <cmath>

#include "tools/samplegen/character_kit.h"

namespace spider_art {

// These values index kPalette, so both must keep the same order. The spider's description also
// recolours entries 2 and 3, Body and Shade, by number.
enum Colour : std::uint8_t { Clear, Ink, Body, Shade, Mark, Leg, Eye, Fang };

const std::vector<Rgba> kPalette = {
    {0, 0, 0, 0},        {16, 12, 20, 255}, {70, 52, 86, 255},  {44, 32, 56, 255},
    {200, 150, 40, 255}, {58, 44, 70, 255}, {230, 40, 40, 255}, {236, 230, 210, 255},
};

// poseOf fills these fields by position, so reordering them would change its poses. Fields left
// out keep the defaults here: {1} sinks the body by 1 px and leaves spread at 1.
struct SpiderPose {
    float crouch = 0;  // px the body sinks toward the feet
    float rise = 0;    // px above the ground
    float spread = 1;  // leg reach share
    float lean = 0;    // px the head shifts forward
    bool fangsOpen = false, tucked = false, upsideDown = false;
};

// Poses with no case of their own fall to the default and get the resting stance. A negative lean
// draws the head back toward the abdomen.
SpiderPose poseOf(Pose p) {
    switch (p) {
        case Pose::Breathe:
            return {1};
        case Pose::Walk1:
        case Pose::Run1:
            return {0, 1, 1.1f, 2};
        case Pose::Walk2:
        case Pose::Walk4:
            return {1, 0, 0.95f};
        case Pose::Walk3:
        case Pose::Run2:
            return {0, 1, 0.9f, 2};
        case Pose::Crouch:
        case Pose::Kneel:
        case Pose::WindUp:
            return {6, 0, 1.2f, -3};
        case Pose::Hop:
        case Pose::Rise:
            return {0, 14, 0.8f, 2, false, true};
        case Pose::Apex:
        case Pose::Spin:
            return {0, 20, 1.3f, 4};
        case Pose::Fall:
            return {0, 12, 1.1f};
        case Pose::Slash:
        case Pose::Thrust:
        case Pose::AirSlash:
            return {0, 2, 1.0f, 8, true};
        case Pose::FollowThrough:
        case Pose::Appeal:
            return {2, 0, 1.05f, 5, true};
        case Pose::Guard:
            return {4, 0, 0.9f, -2};
        case Pose::Flinch:
        case Pose::KnockBack:
            return {2, 2, 0.85f, -6};
        case Pose::Blown:
            return {0, 14, 0.7f, -6, false, true};
        case Pose::LieUp:
        case Pose::LieDown:
            return {8, 0, 0.6f, 0, false, true, true};
        default:
            return {};
    }
}

void drawLegs(RgbaImage& image, const SpiderPose& s, float cx, float cy, float groundY) {
    const ShapeBounds all{0, 0, float(image.width()), float(image.height())};
    for (int i = 0; i < 4; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            // Pairs go from the innermost to the outermost, each with a wider hip and a longer
            // reach; the -6 moves them all back toward the abdomen. At spread 1 the last pair's
            // feet stand at cx - 55 and cx + 43.
            const float hipX = cx + side * (4 + 3 * float(i)) - 6;
            const float reach = (18 + 6 * float(i)) * s.spread;
            // The y axis points down, so the knee sits 10 px above the hip, or 2 px when tucked.
            const float kneeX = hipX + side * reach * 0.6f, kneeY = cy - 10 + (s.tucked ? 8 : 0);
            // Lying on its back, the spider holds its feet 14 px above the hips; this flag turns
            // only the legs, not the body.
            const float footX = hipX + side * reach, footY = s.upsideDown ? cy - 14 : groundY;
            // The smaller of the two values joins thigh and shin into one shape, so the outline
            // goes round the whole leg and does not cross the knee.
            const Shape leg = [=](float x, float y) {
                return std::min(capsuleShape(hipX, cy, kneeX, kneeY, 2.0f)(x, y),
                                capsuleShape(kneeX, kneeY, footX, footY, 1.6f)(x, y));
            };
            image.fillOutlined(leg, all, kPalette[Leg], kPalette[Ink], 1.0f, true);
        }
    }
}

void drawSpider(RgbaImage& image, Pose which, int originX, int originY) {
    const SpiderPose s = poseOf(which);
    // Rise lifts the feet's line and the body with it, while crouch lowers only the body. With
    // originY 78, a crouch of 6 gives groundY 77 and cy 67.
    const float groundY = float(originY) - 1 - s.rise;
    const float cx = float(originX), cy = groundY - 16 + s.crouch;
    // The legs come first so that the body covers their hips.
    drawLegs(image, s, cx, cy, groundY);
    // The shade and the mark reuse these bounds, so they must stay inside them if they grow.
    const ShapeBounds body = boundsAround(cx - 12, cy - 4, 26);
    image.fillOutlined(ellipseShape(cx - 12, cy - 4, 20, 15), body, kPalette[Body], kPalette[Ink],
                       1.5f, true);
    image.fill(ellipseShape(cx - 15, cy, 14, 7), body, kPalette[Shade], 0, true);
    image.fill(ellipseShape(cx - 14, cy - 9, 5, 3), body, kPalette[Mark], 0, true);
    const float hx = cx + 12 + s.lean, hy = cy - 1;
    // The fangs need this much room: their tips reach hx + 13.2 before the outline.
    const ShapeBounds head = boundsAround(hx, hy, 14);
    image.fillOutlined(ellipseShape(hx, hy, 10, 8), head, kPalette[Body], kPalette[Ink], 1.5f,
                       true);
    for (float dx : {1.0f, 5.0f})
        image.fill(circleShape(hx + dx, hy - 3, 1.8f), head, kPalette[Eye], 0, true);
    // Closed fangs are drawn twice in the same place; open ones part by 6 px.
    const float open = s.fangsOpen ? 3.0f : 0.0f;
    for (float dy : {-open, open})
        image.fillOutlined(capsuleShape(hx + 8, hy + 3 + dy, hx + 12, hy + 6 + dy, 1.2f), head,
                           kPalette[Fang], kPalette[Ink], 0.8f, true);
}

}  // namespace spider_art

// kPalette is filled during static initialization, so do not call this from another file's static
// initializer.
CharacterArt spiderArt() {
    using namespace spider_art;
    return paintedArt(128, 80, 62, 78, kPalette, drawSpider, {0.8f, 1.2f, 1.4f, 0.6f, 0});
}
