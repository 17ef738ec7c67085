// The sample bat: a small furred body with big ears, a pale face and two webbed wings whose beat
// (raised, spread or lowered) and tilt make its poses; it hovers above its feet' point.
#include <cmath>

#include "tools/samplegen/character_kit.h"

namespace vbat_art {

// Paints the bat piece by piece for whichever pose is asked for. poseOf reduces the pose to a few
// numbers, and drawBat lays the pieces out from them, back to front: wings, body, ears, head,
// face, then eyes and fangs, so each later piece covers the joints of the earlier ones. Hover
// shifts the whole figure, while tilt moves only the head and what sits on it. The enumerators
// index kPalette, so the two must keep the same order.
enum Colour : std::uint8_t { Clear, Ink, Fur, Shade, Wing, Face, Eye, Fang };

// The bat's description recolours entries 2 and 3 by number, so Fur and Shade must stay there.
const std::vector<Rgba> kPalette = {
    {0, 0, 0, 0},        {18, 12, 22, 255},    {92, 66, 104, 255},  {60, 42, 70, 255},
    {130, 84, 140, 255}, {214, 190, 200, 255}, {250, 220, 60, 255}, {246, 246, 240, 255},
};

struct BatPose {
    float beat = 0;    // wing tip height share: 1 raised, 0 spread, -1 lowered
    float hover = 14;  // px above the ground
    float tilt = 0;    // px the head dips forward
    bool mouthOpen = false, eyesShut = false;
};

// Fields a case leaves out keep BatPose's defaults. The walk alternates beat 1 at 16 px with beat
// -0.8 at 12 px, so the wings flap and the body bobs.
BatPose poseOf(Pose p) {
    switch (p) {
        case Pose::Breathe:
        case Pose::Walk2:
        case Pose::Walk4:
        case Pose::Run2:
            return {-0.8f, 12};
        case Pose::Walk1:
        case Pose::Walk3:
        case Pose::Run1:
        case Pose::Hop:
        case Pose::Rise:
            return {1, 16};
        case Pose::Apex:
        case Pose::Spin:
            return {0.2f, 22};
        case Pose::Fall:
            return {1, 18, 2};
        case Pose::Crouch:
        case Pose::Kneel:
        case Pose::WindUp:
        case Pose::Guard:
            return {0.9f, 10, -3};
        case Pose::Slash:
        case Pose::Thrust:
        case Pose::AirSlash:
            return {-1, 12, 7, true};
        case Pose::FollowThrough:
        case Pose::Appeal:
            return {-0.4f, 12, 4, true};
        case Pose::Flinch:
        case Pose::KnockBack:
            return {0.6f, 12, -5, false, true};
        case Pose::Blown:
            return {1, 18, -6, false, true};
        case Pose::LieUp:
        case Pose::LieDown:
            return {-1, 2, 0, false, true};
        default:
            return {};
    }
}

void drawWing(RgbaImage& image, const BatPose& s, float cx, float cy, float side) {
    // Rows grow downwards: beat 1 lifts tip and elbow 18 px above the shoulder, beat -1 drops them
    // 18 and 2 px below it.
    const float tipX = cx + side * 30, tipY = cy - 18 * s.beat;
    const float elbowX = cx + side * 16, elbowY = cy - 8 - 10 * s.beat;
    // Negative inside the web, positive outside. Dividing by the signed span makes u run from 0 at
    // the shoulder to 1 at the tip on either side, so side must not be 0.
    const Shape web = [=](float x, float y) {
        // The web between shoulder, elbow, tip and a lower edge that sags between them.
        const float u = (x - cx) / (tipX - cx);
        if (u < 0 || u > 1) return 3.0f;
        const float top =
            u < 0.5f ? cy + (elbowY - cy) * u * 2 : elbowY + (tipY - elbowY) * (u - 0.5f) * 2;
        // One and a half sine waves scallop the edge: 6 px up at u 0.5, back to the tip's height
        // at u 1.
        const float bottom = cy + 6 + (tipY - cy - 6) * u + 6 * std::sin(u * 3.14159f * 3);
        // Top and bottom meet at the tip, so the web is kept at least 1 px deep.
        return std::max(top - y, y - std::max(bottom, top + 1));
    };
    const ShapeBounds all{0, 0, float(image.width()), float(image.height())};
    image.fillOutlined(web, all, kPalette[Wing], kPalette[Ink], 1.0f, true);
    image.fill(capsuleShape(cx, cy, elbowX, elbowY, 1.4f), all, kPalette[Shade], 0, true);
    image.fill(capsuleShape(elbowX, elbowY, tipX, tipY, 1.1f), all, kPalette[Shade], 0, true);
}

void drawBat(RgbaImage& image, Pose which, int originX, int originY) {
    const BatPose s = poseOf(which);
    // The body reaches 11 px below its centre, so hover 14 leaves its foot 15 px above originY.
    const float cx = float(originX), cy = float(originY) - 12 - s.hover;
    for (float side : {-1.0f, 1.0f}) drawWing(image, s, cx, cy - 2, side);
    const ShapeBounds body = boundsAround(cx, cy, 18);
    image.fillOutlined(ellipseShape(cx, cy, 8, 11), body, kPalette[Fur], kPalette[Ink], 1.2f, true);
    // A backward tilt shifts the head without lifting it: tilt 7 gives 3.5 px forward and 2.8
    // down, tilt -6 gives 3 px back.
    const float hx = cx + 2 + s.tilt * 0.5f, hy = cy - 12 + std::max(0.0f, s.tilt) * 0.4f;
    for (float dx : {-4.0f, 4.0f})
        image.fillOutlined(capsuleShape(hx + dx, hy - 4, hx + dx * 1.4f, hy - 12, 2.2f), body,
                           kPalette[Fur], kPalette[Ink], 1.0f, true);
    image.fillOutlined(circleShape(hx, hy, 6.5f), body, kPalette[Fur], kPalette[Ink], 1.2f, true);
    image.fill(ellipseShape(hx + 2, hy + 1, 4, 3.5f), body, kPalette[Face], 0, true);
    for (float dx : {0.0f, 4.0f}) {
        if (s.eyesShut)
            image.fill(capsuleShape(hx + dx - 1, hy - 1, hx + dx + 1, hy - 1, 0.6f), body,
                       kPalette[Ink], 0, true);
        else
            image.fill(circleShape(hx + dx, hy - 1, 1.3f), body, kPalette[Eye], 0, true);
    }
    if (s.mouthOpen)
        for (float dx : {1.0f, 4.0f})
            image.fill(capsuleShape(hx + dx, hy + 3, hx + dx, hy + 6, 0.7f), body, kPalette[Fang],
                       0, true);
}

}  // namespace vbat_art

CharacterArt vbatArt() {
    using namespace vbat_art;
    return paintedArt(96, 80, 46, 78, kPalette, drawBat, {0.35f, 0.8f, 0.9f, 0.6f, 0});
}
