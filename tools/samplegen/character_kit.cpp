// The kit's biped: joints from the proportions, limbs as capsules at the pose's angles.
#include "tools/samplegen/character_kit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace character_kit {

constexpr float kPi = 3.14159265f;

// Angles in degrees from straight down, positive toward the front.
struct KitPose {
    // kitPoseOf fills these fields by position, so their order is part of every pose in its table;
    // a field added anywhere but at the end shifts the values after it.
    float lean = 0;  // torso, degrees forward
    float frontArm = 10, backArm = -10, frontLeg = 8, backLeg = -8;
    // Crouch moves the hip down and rise moves it up; everything else hangs from the hip and
    // follows.
    float crouch = 0, rise = 0;  // px
    // The weapon shows only in poses that set this, and only for a body with a weapon length.
    bool weaponOut = false;
};

// Each row reads lean, front arm, back arm, front leg, back leg, crouch, rise, weapon; values left
// off keep their defaults. Walk2's {6, 0, 0, 5, -5, 0, 2} thus leans 6 degrees, lets the arms hang
// and lifts the hip 2 px. Poses without a case, such as Stand, take the defaults throughout.
KitPose kitPoseOf(Pose p) {
    switch (p) {
        case Pose::Breathe:
            return {2, 12, -8, 8, -8, 1};
        case Pose::Turn:
            return {-6, -10, 10, -6, 6};
        case Pose::Walk1:
        case Pose::Run1:
            return {8, -25, 25, 25, -25};
        case Pose::Walk2:
            return {6, 0, 0, 5, -5, 0, 2};
        case Pose::Walk3:
        case Pose::Run2:
            return {8, 25, -25, -25, 25};
        case Pose::Walk4:
            return {6, 0, 0, -5, 5, 0, 2};
        case Pose::Hop:
        case Pose::Rise:
            return {4, 60, -40, 30, -20, 0, 12};
        case Pose::Apex:
            return {0, 90, -60, 40, -40, 0, 18};
        case Pose::Fall:
            return {-4, 120, -100, 10, -10, 0, 10};
        case Pose::Crouch:
        case Pose::Kneel:
            return {14, 20, -10, 60, -40, 10};
        case Pose::Appeal:
            return {-4, 160, -20, 8, -8};
        case Pose::WindUp:
            return {-10, -120, 30, 20, -20, 3, 0, true};
        case Pose::Slash:
            return {16, 95, -40, 35, -30, 4, 0, true};
        case Pose::FollowThrough:
            return {10, 40, -30, 30, -25, 2, 0, true};
        case Pose::Thrust:
            return {22, 90, -60, 50, -40, 6, 0, true};
        case Pose::Spin:
            return {0, 90, -90, 20, -20, 0, 4, true};
        case Pose::AirSlash:
            return {10, 110, -50, 40, -10, 0, 12, true};
        case Pose::Guard:
            return {-4, 130, 60, 15, -15, 4};
        case Pose::Flinch:
            return {-18, -30, -50, 10, -10, 2};
        case Pose::KnockBack:
            return {-30, -60, -70, -10, -30};
        case Pose::Blown:
            return {-60, -120, -90, -40, -60, 0, 14};
        case Pose::LieUp:
        case Pose::LieDown:
            // A lean of -90 lays the torso flat behind the hip, and the crouch of 20 brings the
            // hip down near the ground. Both lying poses give the same picture.
            return {-90, -90, -80, -90, -80, 20};
        default:
            return {};
    }
}

// A point at angle (degrees from straight down, + forward) and length from a joint.
void limbEnd(float x, float y, float angle, float length, float& ex, float& ey) {
    // Image y grows downward, so angle 0 gives (x, y + length), 90 gives (x + length, y) toward
    // the front, and 180 points straight up.
    const float a = angle * kPi / 180;
    ex = x + std::sin(a) * length;
    ey = y + std::cos(a) * length;
}

// Draws one figure in one pose, with the feet's ground point at (ox, oy). It keeps references to
// the image, the description and its first palette, so all must outlive it, and the description
// needs at least one palette.
class BipedPainter {
public:
    BipedPainter(RgbaImage& image, const CharacterDescription& d, float ox, float oy)
        : image_(image), d_(d), palette_(d.palettes.front()), ox_(ox), oy_(oy) {}

    // Later shapes cover earlier ones, so the order of calls is the depth order: tail, back leg
    // and back arm, torso and trim, front leg, weapon, front arm, then ears, head and eye.
    void draw(Pose which) {
        const KitPose p = kitPoseOf(which);
        const Proportions& b = d_.body;
        const float hunch = d_.plan == BodyPlan::HunchedBiped ? 14 : 0;
        // Legs keep their full length in every pose. With legs of 12 px the hip stands 12 above
        // the ground point, and 2 above it in Crouch, whose legs are spread to suit.
        const float hipX = ox_, hipY = oy_ - b.legLength + p.crouch - p.rise;
        float neckX, neckY;
        // The torso points up from the hip, so 180 is upright and subtracting tips it forward: a
        // hunched body in Slash gets 180 - 16 - 14 = 150 degrees.
        limbEnd(hipX, hipY, 180 - p.lean - hunch, b.torsoHeight, neckX, neckY);
        if (b.tailLength > 0) limb(hipX, hipY, -120 - p.lean, b.tailLength, KitSkin);
        limb(hipX, hipY, p.backLeg, b.legLength, KitClothShade);
        limb(neckX, neckY, p.backArm, b.armLength, KitSkin);
        fillOutlined(capsuleShape(hipX, hipY, neckX, neckY, b.torsoWidth / 2), hipX, hipY,
                     b.torsoHeight + b.torsoWidth, KitCloth);
        // The trim has a fixed size, about 9 by 5 px, whatever the torso's width, and no outline.
        fill(capsuleShape(hipX - 2, hipY - 2, hipX + 2, hipY - 2, 2.5f), hipX, hipY, 8, KitTrim);
        limb(hipX, hipY, p.frontLeg, b.legLength, KitCloth);
        float handX, handY;
        // The same end point that limb() finds for the front arm below, needed early because the
        // weapon goes under the hand.
        limbEnd(neckX, neckY, p.frontArm, b.armLength, handX, handY);
        if (p.weaponOut && b.weaponLength > 0) {
            float tipX, tipY;
            // The weapon points 20 degrees further round than the arm: in Slash the arm is at 95
            // and the weapon at 115.
            limbEnd(handX, handY, p.frontArm + 20, b.weaponLength, tipX, tipY);
            fillOutlined(capsuleShape(handX, handY, tipX, tipY, 2.0f), handX, handY,
                         b.weaponLength + 4, KitWeapon);
        }
        limb(neckX, neckY, p.frontArm, b.armLength, KitSkin);
        // The head sits straight above the neck, 2 px forward, whatever the lean; it does not turn
        // with the torso.
        const float headX = neckX + 2, headY = neckY - b.headRadius;
        if (b.earLength > 0) ears(headX, headY);
        fillOutlined(circleShape(headX, headY, b.headRadius), headX, headY, b.headRadius + 2,
                     KitSkin);
        // The eye is set toward +x, which makes the figure face right.
        fill(circleShape(headX + b.headRadius * 0.45f, headY - 1, 1.6f), headX, headY, b.headRadius,
             KitEye);
    }

private:
    // Two ears leaning back from the top of the head, drawn before it so that it overlaps them.
    void ears(float headX, float headY) {
        const float r = d_.body.headRadius, e = d_.body.earLength;
        // One ear sits behind the head's centre and one before it; each tip lies a quarter of the
        // ear's length further back than its base.
        for (float side : {-0.55f, 0.35f}) {
            const float baseX = headX + side * r, baseY = headY - r * 0.6f;
            fillOutlined(capsuleShape(baseX, baseY, baseX - e * 0.25f, baseY - e, 2.2f), baseX,
                         baseY, e + 4, KitSkin);
        }
    }
    // limbWidth is the full thickness, so the capsule gets half of it as its radius.
    void limb(float x, float y, float angle, float length, KitColour colour) {
        float ex, ey;
        limbEnd(x, y, angle, length, ex, ey);
        fillOutlined(capsuleShape(x, y, ex, ey, d_.body.limbWidth / 2), x, y, length + 4, colour);
    }
    // The colour is an index into the palette without a bounds check, so each palette needs an
    // entry for every KitColour used.
    void fill(const Shape& s, float cx, float cy, float reach, KitColour c) {
        image_.fill(s, boundsAround(cx, cy, reach), palette_[c], 0, true);
    }
    void fillOutlined(const Shape& s, float cx, float cy, float reach, KitColour c) {
        image_.fillOutlined(s, boundsAround(cx, cy, reach), palette_[c], palette_[KitInk], 1.2f,
                            true);
    }

    RgbaImage& image_;
    const CharacterDescription& d_;
    // Always the first palette; other colours come from swapping the palette under the same
    // indices, so all palettes of a description must keep one order.
    const std::vector<Rgba>& palette_;
    float ox_, oy_;
};

// A canvas that holds every pose of a described biped, and where its feet stand on it: as far
// on each side as any part could reach from the feet (a limb may point anywhere), with room below
// the feet for bent legs.
struct KitCanvas {
    int width, height, originX, originY;
};
KitCanvas kitCanvas(const CharacterDescription& d) {
    const Proportions& b = d.body;
    // For leg 12, torso 16 by 24, head radius 8, arm 14, ears 10 and no weapon, reach is 92: a
    // canvas of 192 x 122 with the feet at (96, 98), leaving 24 rows from the feet down.
    const float reach = b.legLength + b.torsoHeight + b.torsoWidth + 2 * b.headRadius +
                        b.armLength + b.weaponLength + b.earLength;
    const int width = int(std::ceil(2 * reach)) + 8, height = int(std::ceil(reach)) + 30;
    return {width, height, width / 2, height - 24};
}

// The rectangle every pose covers on a canvas, drawn with the feet at (ox, oy).
PixelBox coverOfPoses(const CharacterDescription& d, int width, int height, float ox, float oy) {
    PixelBox c;
    // Relies on Pose running from 0 without gaps, with Count last. Each pose gets a fresh image,
    // so its box holds that pose alone; the boxes are then joined.
    for (int p = 0; p < int(Pose::Count); ++p) {
        RgbaImage image(width, height);
        BipedPainter(image, d, ox, oy).draw(Pose(p));
        c.add(drawnBox(image));
    }
    return c;
}

}  // namespace character_kit

// The canvas is first the farthest any part could reach from the feet in any pose (a limb may
// point anywhere), then cut to what the poses cover with a clear pixel around, since every pose
// of a file is stored at the canvas size.
CharacterArt kitArt(const CharacterDescription& d) {
    using namespace character_kit;
    CharacterArt art;
    const KitCanvas k = kitCanvas(d);
    const int width = k.width, height = k.height, ox = k.originX, oy = k.originY;
    const PixelBox c = coverOfPoses(d, width, height, float(ox), float(oy));
    // The cover's corners are inclusive, so its width is x1 - x0 + 1, and 2 more make the clear
    // border. A cover from 40 to 99 gives 62 columns.
    art.canvasWidth = c.x1 - c.x0 + 3;
    art.canvasHeight = c.y1 - c.y0 + 3;
    // Moves the feet with the cut: column x0 lands on column 1, so feet at 96 with x0 = 40 end up
    // at 57.
    art.originX = ox - c.x0 + 1;
    art.originY = oy - c.y0 + 1;
    art.palette = d.palettes.front();
    // Captures copies, so the art stays usable after the caller's description is gone. The copy of
    // art is taken here, so the origin must already be set; fields assigned below do not reach it.
    art.draw = [d, art](RgbaImage& image, Pose p) {
        BipedPainter(image, d, float(art.originX), float(art.originY)).draw(p);
    };
    art.bodyHalfWidth = d.bodyHalfWidth;
    art.bodyHeight = d.bodyHeight;
    art.reach = d.reach;
    art.attackHeight = d.attackHeight;
    art.attackAttribute = d.attackAttribute;
    return art;
}

CharacterDescription playableDescription(int typeId) {
    static constexpr std::array<CharacterDescription (*)(), 9> kTypes = {
        touzokuDescription, zozokoDescription,  asobininDescription,
        monkDescription,    samuraiDescription, butoukaDescription,
        nekoDescription,    dknightDescription, dknight2Description};
    // Types 2 to 10 map to entries 0 to 8. Any other type, 1 included, makes at() throw, so
    // callers handle type 1 first.
    return kTypes.at(std::size_t(typeId - 2))();
}

CharacterArt playableArt(int typeId) {
    return typeId == 1 ? fighterArt() : kitArt(playableDescription(typeId));
}

int playableColourCount(int typeId) {
    // Fixed by type, not by the palettes described: type 7, butouka, describes four but counts
    // two.
    return typeId >= 1 && typeId <= 4 ? 4 : 2;
}

std::vector<Rgba> playablePalette(int typeId, int colour) {
    if (typeId == 1) return fighterPalette(colour);
    const std::vector<std::vector<Rgba>> palettes = playableDescription(typeId).palettes;
    // A colour past the end wraps round: with four palettes, colour 5 gives palette 1.
    return palettes[std::size_t(colour) % palettes.size()];
}

RgbaImage describedPose(const CharacterDescription& d, Pose pose) {
    using namespace character_kit;
    // A description with its own art function is drawn by that, and its proportions are not used.
    if (d.art) {
        const CharacterArt art = d.art();
        RgbaImage image(art.canvasWidth, art.canvasHeight);
        art.draw(image, pose);
        return image;
    }
    // Uses the uncut canvas, which saves drawing every pose to find the cover; the image is
    // therefore larger than one from kitArt, with the feet elsewhere.
    const KitCanvas k = kitCanvas(d);
    RgbaImage image(k.width, k.height);
    BipedPainter(image, d, float(k.originX), float(k.originY)).draw(pose);
    return image;
}

CharacterAnimation kitSwing(std::uint16_t id, std::vector<AnimStep> steps,
                            std::uint16_t permitFrom) {
    // Permits is always on for a swing. For steps of 5, 6 and 9 frames, a permitFrom of 14 falls
    // in the last step, which starts at 11.
    CharacterAnimation a = kitStill(id, std::move(steps), true, permitFrom);
    a.attack = true;
    return a;
}

CharacterAnimation kitStill(std::uint16_t id, std::vector<AnimStep> steps, bool permits,
                            std::uint16_t permitFrom) {
    CharacterAnimation a{id, std::move(steps)};
    // permitFrom is stored even when permits is false.
    a.permits = permits;
    a.permitFrom = permitFrom;
    return a;
}

// The attack counterpart of kitMove: unlike kitSwing it leaves permits at its default and can
// loop.
CharacterAnimation kitStrike(std::uint16_t id, std::vector<AnimStep> steps, bool loop) {
    CharacterAnimation a = kitMove(id, std::move(steps), loop);
    a.attack = true;
    return a;
}

// Leaves permits and permitFrom at their defaults, for actions whose code reads the buttons
// itself.
CharacterAnimation kitMove(std::uint16_t id, std::vector<AnimStep> steps, bool loop) {
    CharacterAnimation a{id, std::move(steps)};
    a.loop = loop;
    return a;
}

CharacterAnimation kitLoop(std::uint16_t id, std::vector<AnimStep> steps) {
    return kitMove(id, std::move(steps), true);
}

CharacterAnimation kitRecovery(std::uint16_t id, std::uint16_t followThrough, std::uint16_t stand,
                               std::uint16_t permitFrom) {
    // permitFrom counts from the start of the follow-through, not from the stand.
    return kitStill(id, {{Pose::FollowThrough, followThrough}, {Pose::Stand, stand}}, true,
                    permitFrom);
}
