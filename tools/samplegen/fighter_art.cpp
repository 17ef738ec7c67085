// The sample fighter: a young swordsman in a blue tunic with a red scarf, drawn from capsules
// and circles posed by joint angles, with hard-edged outlines so every pixel is a palette colour.
// His other colours wear other tunics, hair and boots, so that players of one fighter in one game
// tell each other apart at a glance.
#include <array>
#include <cmath>
#include <numbers>

#include "tools/samplegen/character_model.h"

namespace fighter_art {

// The poses are written in degrees, while std::sin and std::cos take radians.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Each enumerator is an index into kPalette, so the two lists must keep the same order; a colour
// inserted in one alone shifts the look of all that follow it.
enum Colour : std::uint8_t {
    Clear,
    Ink,
    Skin,
    Hair,
    Tunic,
    TunicDark,
    Trousers,
    Boot,
    Blade,
    Hilt,
    Scarf,
    Eye
};

// Twelve entries, one per Colour. The drawing code reads this table alone; fighterPalette swaps
// four of its slots for the other colours and leaves ink, skin, trousers, blade, hilt, scarf and
// eye as they are.
const std::vector<Rgba> kPalette = {
    {0, 0, 0, 0},         {34, 17, 51, 255},   {255, 221, 170, 255}, {170, 85, 34, 255},
    {51, 119, 221, 255},  {34, 68, 153, 255},  {68, 68, 102, 255},   {119, 68, 34, 255},
    {221, 238, 255, 255}, {238, 187, 51, 255}, {221, 51, 68, 255},   {17, 17, 34, 255},
};

// Colours 1-3: tunic, its shade, hair and boots.
constexpr std::array<std::array<Rgba, 4>, 3> kOtherColours = {{
    {{{204, 51, 51, 255}, {136, 34, 34, 255}, {51, 34, 51, 255}, {204, 204, 187, 255}}},
    {{{51, 170, 85, 255}, {34, 110, 51, 255}, {238, 204, 102, 255}, {85, 51, 17, 255}}},
    {{{153, 85, 204, 255}, {102, 51, 136, 255}, {221, 221, 238, 255}, {51, 51, 68, 255}}},
}};

// Joint angles in degrees from straight down, positive forward (to the right).
struct FighterPose {
    // Positive tips the torso toward +x. The head follows at half this angle, and the legs are not
    // affected.
    float lean = 0;
    // A shin angle is added to its thigh's, so it tells the bend of the knee: Crouch has 70 and
    // -60, which puts the front lower leg at 10 degrees.
    float frontThigh = 0, frontShin = 0, backThigh = 0, backShin = 0;
    // Unlike the shins, the forearms are measured from straight down and not from the upper arm:
    // Stand's 10 and 50 put the front forearm at 50 degrees, not 60.
    float frontUpper = 0, frontFore = 0, backUpper = 0, backFore = 0;
    float blade = 150;  // from straight down
    // Positive turns clockwise on the picture: at 90 (LieDown) the head ends up to the right of
    // the hip, at -90 (LieUp) to the left.
    float tilt = 0;     // the whole figure turned about the hip
    float rise = 0;     // px above the ground
    bool eyesShut = false;
};

// The rows fill FighterPose by position, so reordering its fields would change every pose.
// Trailing values left out keep their defaults; Rise lists twelve, the last two being tilt 0 and
// rise 20, and leaves the eyes open.
FighterPose poseOf(Pose p) {
    switch (p) {
        case Pose::Stand:
            return {2, 8, -4, -8, -4, 10, 50, -10, 30, 150};
        case Pose::Breathe:
            return {4, 10, -8, -10, -6, 14, 56, -8, 34, 155};
        case Pose::Turn:
            return {-4, 4, 0, -4, 0, -20, 20, 20, 40, 160};
        case Pose::Walk1:
            return {6, 30, -10, -25, -20, -20, 40, 25, 40, 140};
        case Pose::Walk2:
            return {6, 5, -40, 5, -10, 0, 50, 0, 30, 150};
        case Pose::Walk3:
            return {6, -25, -20, 30, -10, 25, 60, -20, 20, 160};
        case Pose::Walk4:
            return {6, -5, -10, 0, -40, 0, 50, 0, 30, 150};
        case Pose::Run1:
            return {20, 55, -30, -40, -70, -40, 30, 50, 70, 120};
        case Pose::Run2:
            return {20, -30, -80, 50, 0, 50, 80, -40, 20, 150};
        case Pose::Hop:
            return {-15, 30, -50, 10, -60, -30, 20, 40, 60, 170};
        case Pose::Crouch:
            return {15, 70, -60, 40, -80, 20, 60, -10, 40, 140};
        case Pose::Rise:
            return {5, 10, -20, -20, -60, 150, 170, -30, 20, 180, 0, 20};
        case Pose::Apex:
            return {10, 60, -40, 20, -70, 60, 100, -40, 10, 120, 0, 28};
        case Pose::Fall:
            return {0, 20, -10, -10, -30, 100, 130, 60, 90, 140, 0, 16};
        case Pose::Appeal:
            return {-4, 10, -4, -12, -4, 160, 175, -20, 20, 180};
        case Pose::WindUp:
            return {-10, 25, -10, -20, -20, 140, 200, -30, 10, 215};
        case Pose::Slash:
            return {25, 45, -20, -35, -30, 80, 95, -40, 10, 95};
        case Pose::FollowThrough:
            return {30, 45, -25, -35, -30, 20, 40, -40, 10, 40};
        case Pose::Thrust:
            return {25, 50, -20, -40, -30, 90, 90, -50, 10, 90};
        case Pose::Spin:
            return {0, 30, -30, -30, -30, 90, 90, -90, -90, 90, 0, 6};
        case Pose::AirSlash:
            return {30, 60, -40, 10, -60, 50, 50, -30, 20, 30, 0, 20};
        case Pose::Guard:
            return {-5, 30, -10, -25, -20, 60, 130, 40, 110, 170};
        case Pose::Flinch:
            return {-20, 10, -10, -20, -10, -30, -10, -40, -20, 200, 0, 0, true};
        case Pose::KnockBack:
            return {-30, 30, 0, -30, -10, 40, 60, -60, -40, 220, 0, 4, true};
        case Pose::Blown:
            return {-10, 40, 20, -10, 20, 60, 90, -70, -50, 220, -60, 18, true};
        case Pose::LieUp:
            return {0, 10, 0, -10, 0, 30, 20, -30, -20, 180, -90, 0, true};
        case Pose::LieDown:
            return {0, 10, 0, -10, 0, 30, 20, -30, -20, 120, 90, 0, true};
        case Pose::Kneel:
            return {20, 80, -80, -10, -100, 40, 60, -20, 20, 150};
        case Pose::Count:
            break;
    }
    // Reached for Count or a value outside the enum: limbs hang straight down and the blade stands
    // at its default 150.
    return {};
}

struct Point {
    float x, y;
};

// Zero degrees points down the picture, 90 to the right and 180 up, since y grows downward. From
// (0, 0), 90 degrees and length 10 give (10, 0).
Point along(Point from, float degrees, float length) {
    return {from.x + std::sin(degrees * kDeg) * length, from.y + std::cos(degrees * kDeg) * length};
}

// The joints of a pose around a hip at the origin (y down), before the tilt.
struct Skeleton {
    Point hip, neck, head;
    Point frontKnee, frontFoot, backKnee, backFoot;
    Point frontElbow, frontHand, backElbow, backHand, bladeTip;
};

// Lengths in pixels. A straight leg measures 17 + 17 = 34 from hip to foot.
constexpr float kThigh = 17, kShin = 17, kTorso = 22, kUpper = 12, kFore = 11, kBlade = 34;

// Works outward from the hip, and each joint starts from one already set, so the order of these
// lines matters. Tilt, rise and the ground are left to place.
Skeleton skeletonOf(const FighterPose& p) {
    Skeleton s{};
    s.hip = {0, 0};
    s.neck = along(s.hip, 180 - p.lean, kTorso);
    s.head = along(s.neck, 180 - p.lean * 0.5f, 11);
    s.frontKnee = along(s.hip, p.frontThigh, kThigh);
    s.frontFoot = along(s.frontKnee, p.frontThigh + p.frontShin, kShin);
    s.backKnee = along(s.hip, p.backThigh, kThigh);
    s.backFoot = along(s.backKnee, p.backThigh + p.backShin, kShin);
    // The arms hang from a point 3 px down the torso from the neck, which is not kept in the
    // Skeleton.
    const Point shoulder = along(s.hip, 180 - p.lean, kTorso - 3);
    s.frontElbow = along(shoulder, p.frontUpper, kUpper);
    s.frontHand = along(s.frontElbow, p.frontFore, kFore);
    s.backElbow = along(shoulder, p.backUpper, kUpper);
    s.backHand = along(s.backElbow, p.backFore, kFore);
    s.bladeTip = along(s.frontHand, p.blade, kBlade);
    return s;
}

// Turns every joint about the hip, then sets the lowest joint on the ground raised by rise.
void place(Skeleton& s, const FighterPose& p, float originX, float originY) {
    // Must name every point of Skeleton: one left out would stay in hip-relative coordinates while
    // the rest move into the picture.
    Point* joints[] = {&s.hip,       &s.neck,      &s.head,     &s.frontKnee,
                       &s.frontFoot, &s.backKnee,  &s.backFoot, &s.frontElbow,
                       &s.frontHand, &s.backElbow, &s.backHand, &s.bladeTip};
    const float c = std::cos(p.tilt * kDeg), sn = std::sin(p.tilt * kDeg);
    float lowest = -1e9f;
    // Both new coordinates are computed before the assignment, so y still uses the old x.
    for (Point* j : joints) {
        *j = {j->x * c - j->y * sn, j->x * sn + j->y * c};
        // The blade tip is skipped so that a lowered sword does not lift the figure off the
        // ground.
        if (j != &s.bladeTip && j != &s.head) lowest = std::max(lowest, j->y);
    }
    // The head counts by its underside, 8 px below its centre.
    lowest = std::max(lowest, s.head.y + 8);
    // The lowest joint ends 4 px above originY, leaving room for the boot's 3 px radius. In Stand
    // the front foot is lowest, about 33.8 below the hip, so with originY 124 the hip lands near
    // 86.2.
    const float shiftY = originY - 4 - p.rise - lowest;
    for (Point* j : joints) *j = {j->x + originX, j->y + shiftY};
}

struct Painter {
    RgbaImage& image;
    // The ends may come in either order, hence the min and max for the bounds.
    void limb(Point a, Point b, float radius, Colour colour) const {
        const float l = std::min(a.x, b.x) - radius, r = std::max(a.x, b.x) + radius;
        const float t = std::min(a.y, b.y) - radius, bo = std::max(a.y, b.y) + radius;
        image.fillOutlined(capsuleShape(a.x, a.y, b.x, b.y, radius), {l, t, r, bo},
                           kPalette[colour], kPalette[Ink], 1.5f, true);
    }
    void disc(Point c, float radius, Colour colour) const {
        image.fillOutlined(circleShape(c.x, c.y, radius), boundsAround(c.x, c.y, radius),
                           kPalette[colour], kPalette[Ink], 1.5f, true);
    }
};

// The colour given covers the thigh only; the lower leg and the 4 px toe, which points right in
// every pose, are Boot.
void drawLeg(const Painter& p, Point hip, Point knee, Point foot, Colour trousers) {
    p.limb(hip, knee, 4.0f, trousers);
    p.limb(knee, foot, 3.5f, Boot);
    p.limb(foot, {foot.x + 4, foot.y}, 3.0f, Boot);
}

// Skin, hair and eye are painted in that order, each over the last. Their offsets follow the
// picture's axes, so tilt moves the head without turning the face.
void drawHead(const Painter& p, const Skeleton& s, const FighterPose& pose) {
    p.disc(s.head, 9.0f, Skin);
    // Hair: a cap over the back and top of the head with a spike forward.
    p.image.fill(circleShape(s.head.x - 2, s.head.y - 3, 8.5f),
                 boundsAround(s.head.x - 2, s.head.y - 3, 9), kPalette[Hair], 0, true);
    p.image.fill(capsuleShape(s.head.x - 2, s.head.y - 8, s.head.x + 8, s.head.y - 6, 2.5f),
                 boundsAround(s.head.x + 3, s.head.y - 7, 8), kPalette[Hair], 0, true);
    const float ex = s.head.x + 4, ey = s.head.y + 1;
    if (pose.eyesShut)
        p.image.fill(capsuleShape(ex - 2, ey, ex + 1, ey, 0.8f), boundsAround(ex, ey, 3),
                     kPalette[Eye], 0, true);
    else
        p.image.fill(roundRectShape(ex - 1, ey - 3, ex + 1, ey + 2, 0.5f), boundsAround(ex, ey, 4),
                     kPalette[Eye], 0, true);
}

// Paints from the far side to the near one, since later shapes cover earlier ones: back arm and
// leg, torso, front leg, scarf, head, sword, front arm. place must run first, as it moves the
// joints into picture coordinates.
void drawFighter(RgbaImage& image, Pose which, int originX, int originY) {
    const FighterPose pose = poseOf(which);
    Skeleton s = skeletonOf(pose);
    place(s, pose, float(originX), float(originY));
    const Painter p{image};
    p.limb(s.backElbow, s.backHand, 3.0f, Skin);
    p.limb(along(s.neck, 0, 3), s.backElbow, 3.5f, TunicDark);
    drawLeg(p, s.hip, s.backKnee, s.backFoot, TunicDark);
    p.limb(s.hip, s.neck, 7.5f, Tunic);
    p.limb({s.hip.x - 6, s.hip.y}, {s.hip.x + 6, s.hip.y}, 3.0f, Hilt);  // belt
    drawLeg(p, s.hip, s.frontKnee, s.frontFoot, Trousers);
    p.limb(s.neck, {s.neck.x - 9, s.neck.y + 3}, 3.0f, Scarf);
    drawHead(p, s, pose);
    p.limb(s.frontHand, s.bladeTip, 1.8f, Blade);
    p.limb(s.frontHand, along(s.frontHand, pose.blade + 180, 5), 2.0f, Hilt);
    p.limb(along(s.frontHand, pose.blade + 90, 4), along(s.frontHand, pose.blade - 90, 4), 1.5f,
           Hilt);
    // The front arm comes after the sword so that the hand covers the grip.
    p.limb(along(s.neck, 0, 3), s.frontElbow, 3.5f, Tunic);
    p.limb(s.frontElbow, s.frontHand, 3.0f, Skin);
}

}  // namespace fighter_art

// Colour 0 and numbers out of range give the base palette; 1 to 3 pick rows 0 to 2 of
// kOtherColours. Slot numbers never change, so a picture stored as palette indices fits all of
// them.
std::vector<Rgba> fighterPalette(int colour) {
    using namespace fighter_art;
    std::vector<Rgba> palette = kPalette;
    if (colour < 1 || colour > int(kOtherColours.size())) return palette;
    const std::array<Rgba, 4>& other = kOtherColours[std::size_t(colour - 1)];
    palette[Tunic] = other[0];
    // This slot also paints the back sleeve and back thigh, so they change along with the tunic.
    palette[TunicDark] = other[1];
    palette[Hair] = other[2];
    palette[Boot] = other[3];
    return palette;
}

CharacterArt fighterArt() {
    using namespace fighter_art;
    return paintedArt(176, 128, 88, 124, kPalette, drawFighter, {0.3f, 1.6f, 1.4f, 0.9f, 1});
}
