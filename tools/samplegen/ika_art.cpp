// The sample squid bosses: a tall mantle with a pointed fin, big eyes and six tentacles that
// spread, curl and lash for their poses. The first form wears a headband with a kunai badge; the
// second, finless and taller, goes bare-headed with a scar over one eye.
#include <algorithm>
#include <cmath>

#include "tools/samplegen/character_kit.h"

namespace ika_art {

// Indexes into the palette, so the order must match the list that palette() returns.
enum Colour : std::uint8_t { Clear, Ink, Body, Shade, Spots, EyeWhite, Pupil, Band };

// The defaults are the standing pose. poseOf fills the fields by position, so reordering them
// would silently change every pose, and values left out at the end keep their defaults.
struct SquidPose {
    float lean = 0;    // px the mantle's tip moves forward
    float rise = 0;    // px above the ground
    float spread = 1;  // tentacle splay
    float squash = 1;  // mantle height factor
    float lash = 0;    // px the front tentacle reaches forward (attacks)
    float lashUp = 0;  // px it reaches upward
    bool eyesShut = false;
    bool lying = false;
};

// Poses that share a case are drawn alike. Count, or a value without a case, falls out of the
// switch to the standing pose.
SquidPose poseOf(Pose p) {
    switch (p) {
        case Pose::Stand:
            return {};
        case Pose::Breathe:
            return {0, 0, 1.1f, 0.96f};
        case Pose::Turn:
            return {-4, 0, 0.9f};
        case Pose::Walk1:
        case Pose::Run1:
            return {3, 2, 1.25f};
        case Pose::Walk2:
        case Pose::Walk4:
            return {2, 4, 0.9f, 1.03f};
        case Pose::Walk3:
        case Pose::Run2:
            return {4, 6, 0.75f, 1.05f};
        case Pose::Hop:
        case Pose::Rise:
            return {0, 14, 0.6f, 1.1f};
        case Pose::Apex:
            return {0, 22, 1.4f, 0.95f};
        case Pose::Fall:
            return {-2, 14, 1.6f, 1.0f};
        case Pose::Crouch:
        case Pose::Kneel:
            return {0, 0, 1.5f, 0.8f};
        case Pose::Appeal:
            return {0, 4, 1.3f, 1.05f, 0, 30};
        case Pose::WindUp:
            return {-8, 0, 1.3f, 0.9f, -10, 10};
        case Pose::Slash:
            return {8, 0, 1.1f, 1.0f, 38, 6};
        case Pose::Thrust:
            return {10, 0, 1.0f, 1.0f, 46, -4};
        case Pose::Spin:
            return {0, 6, 1.8f, 0.95f, 30, 24};
        case Pose::AirSlash:
            return {6, 16, 1.2f, 1.0f, 36, -16};
        case Pose::FollowThrough:
            return {4, 0, 1.2f, 0.97f, 18, 0};
        case Pose::Guard:
            return {-4, 0, 0.7f, 0.9f, 8, 26};
        case Pose::Flinch:
            return {-8, 0, 1.2f, 0.95f, -6, 0, true};
        case Pose::KnockBack:
            return {-12, 3, 1.3f, 0.95f, -8, 0, true};
        case Pose::Blown:
            return {-14, 16, 1.6f, 0.9f, -10, 10, true};
        case Pose::LieUp:
        case Pose::LieDown:
            // Only the last flag matters here: draw turns to drawLying before it reads the other
            // fields, so both lying poses give the same picture.
            return {0, 0, 1.0f, 1.0f, 0, 0, true, true};
        case Pose::Count:
            break;
    }
    return {};
}

// Paints one pose around the ground point (ox, oy), with y growing downwards and forward being +x.
// It keeps references to the image and palette, so both must outlive it; band selects the first
// form.
class SquidPainter {
public:
    SquidPainter(RgbaImage& image, const std::vector<Rgba>& palette, float ox, float oy, bool band)
        : image_(image), palette_(palette), ox_(ox), oy_(oy), band_(band) {}

    void draw(Pose which) {
        const SquidPose s = poseOf(which);
        if (s.lying) return drawLying();
        const float base = oy_ - 12 - s.rise;  // where the tentacles meet the mantle
        const float height = 70 * s.squash;    // mantle height
        const float cx = ox_, tipX = cx + s.lean, tipY = base - height;
        // Layers go from back to front: these tentacles, the mantle with its markings and face,
        // then the front tentacles over its lower edge.
        drawTentacles(s, cx, base, false);
        // The mantle: a rounded body narrowing to a pointed fin.
        const Shape mantle = [=](float x, float y) {
            // Clamped so that points beyond either end still get a valid width; the below and
            // above limits cut them off.
            const float t = std::clamp((base - y) / height, 0.0f, 1.0f);  // 0 bottom, 1 tip
            const float mid = cx + (tipX - cx) * t;
            // Stays wide for most of the height and closes quickly near the tip: about 21 px at
            // the bottom, 19.7 halfway up and 1 at the tip.
            const float half = 20 * std::sqrt(std::max(0.0f, 1 - t * t * t)) + 1;
            const float outside = std::fabs(x - mid) - half;
            // The body runs 4 px past the base, which hides the roots of the back tentacles, 2 px
            // above it.
            const float below = y - base - 4;
            const float above = tipY - y;
            // Negative inside: the largest of the three limits keeps only points that satisfy all
            // of them.
            return std::max({outside, below, above});
        };
        const ShapeBounds all =
            boundsAround(cx + s.lean * 0.5f, base - height / 2, height / 2 + 26);
        image_.fillOutlined(mantle, all, colour(Body), colour(Ink), 1.5f, true);
        // Shades the forward part, right of cx - 4. Adding 2 shrinks the mantle's shape, so a rim
        // of body colour remains inside the ink line.
        image_.fill([&](float x, float y) { return std::max(mantle(x, y) + 2.0f, cx - 4 - x); },
                    all, colour(Shade), 0, true);
        // The fin: two wings near the tip (the second form has lost them).
        for (float side : {-1.0f, 1.0f}) {
            if (!band_) break;
            const float fx = tipX + side * 14, fy = tipY + 14;
            image_.fillOutlined(ellipseShape(fx, fy, 9, 5), boundsAround(fx, fy, 11), colour(Shade),
                                colour(Ink), 1.2f, true);
        }
        // Placed by fraction of the mantle's height, so the spots follow its lean and squash;
        // standing, the lowest sits 24.5 px above the base.
        for (float k : {0.35f, 0.55f, 0.72f}) {
            const float sx = cx + (tipX - cx) * k - 6 + k * 10, sy = base - height * k;
            image_.fill(circleShape(sx, sy, 2.2f), boundsAround(sx, sy, 3), colour(Spots), 0, true);
        }
        // At 22% of the height the mantle's middle has moved about a fifth of the lean, hence the
        // 0.2 that keeps the face on it.
        const float eyeY = base - height * 0.22f;
        if (band_) drawBand(cx + s.lean * 0.3f, eyeY - 12);
        drawEyes(s, cx + s.lean * 0.2f + 4, eyeY);
        // The forward eye is centred 11 px from the leaned middle, so a scar at 12 crosses it; it
        // must follow drawEyes to lie on top.
        if (!band_) drawScar(cx + s.lean * 0.2f + 12, eyeY);
        drawTentacles(s, cx, base, true);
    }

private:
    Rgba colour(Colour c) const { return palette_[c]; }

    // Six tentacles: the back three first, the front three (with the lashing one) after.
    void drawTentacles(const SquidPose& s, float cx, float base, bool front) {
        // Radians from straight down, positive forward. Taking off 0.2, near their mean, before
        // scaling makes spread widen the fan about its middle rather than swing it.
        static constexpr float kAngles[6] = {-0.75f, -0.35f, 0.05f, 0.45f, 0.85f, 1.2f};
        // Odd indexes are the front three and even ones the back three, so the two calls draw each
        // tentacle once.
        for (int i = front ? 1 : 0; i < 6; i += 2) {
            const float a = (kAngles[i] - 0.2f) * s.spread;
            const float x0 = cx - 12 + float(i) * 5, y0 = base - 2;
            // With spread 1 the last tentacle has angle 1.0, and its tip lands about 13.5 px
            // forward of its root and 6.3 px below it.
            float x1 = x0 + std::sin(a) * 16, y1 = y0 + std::cos(a) * 8 + 2;
            // Only the foremost tentacle lashes, replacing its splayed tip. Thrust (46, -4) puts
            // the tip 46 px forward and 6 px above the root; a negative lash, as in WindUp, draws
            // it back.
            if (front && i == 5 && (s.lash != 0 || s.lashUp != 0)) {
                x1 = x0 + s.lash;
                y1 = y0 - 10 - s.lashUp;
            }
            // Moving the joint 3 px off the straight line bends the arm, and the thinner second
            // capsule tapers it.
            const float mx = (x0 + x1) / 2 + 3, my = (y0 + y1) / 2 + 3;
            const Shape arm = [=](float x, float y) {
                return std::min(capsuleShape(x0, y0, mx, my, 3.4f)(x, y),
                                capsuleShape(mx, my, x1, y1, 2.4f)(x, y));
            };
            // Measured from the root to the tip, with 8 px to spare for the bend, the thickness
            // and the outline.
            const float r = std::hypot(x1 - x0, y1 - y0) + 8;
            image_.fillOutlined(arm, boundsAround(x0, y0, r), colour(front ? Body : Shade),
                                colour(Ink), 1.2f, true);
        }
    }

    void drawEyes(const SquidPose& s, float ex, float ey) {
        for (float dx : {-7.0f, 7.0f}) {
            const float x = ex + dx;
            if (s.eyesShut) {
                image_.fill(capsuleShape(x - 4, ey, x + 4, ey + 1, 1.2f), boundsAround(x, ey, 6),
                            colour(Pupil), 0, true);
                continue;
            }
            image_.fillOutlined(ellipseShape(x, ey, 5, 6.5f), boundsAround(x, ey, 8),
                                colour(EyeWhite), colour(Ink), 1.0f, true);
            // Set 1.8 px forward of the eye's centre, so the squid looks the way it faces.
            image_.fill(ellipseShape(x + 1.8f, ey + 0.5f, 2.4f, 3.6f), boundsAround(x, ey, 6),
                        colour(Pupil), 0, true);
        }
    }

    void drawBand(float cx, float y) {
        image_.fillOutlined(roundRectShape(cx - 20, y - 3, cx + 20, y + 3, 1.5f),
                            boundsAround(cx, y, 24), colour(Band), colour(Ink), 1.0f, true);
        // The badge: a small kunai point.
        const Shape badge = [=](float x, float yy) {
            // A triangle pointing down: 10 px wide along its flat top at y - 5, narrowing to a
            // point at y + 4.
            return std::max(std::fabs(x - cx) * 1.8f + (yy - y) - 4, y - 5 - yy);
        };
        image_.fillOutlined(badge, boundsAround(cx, y, 8), colour(Spots), colour(Ink), 0.8f, true);
    }

    void drawScar(float x, float y) {
        image_.fill(capsuleShape(x - 5, y - 9, x + 4, y + 8, 1.0f), boundsAround(x, y, 11),
                    colour(Ink), 0, true);
    }

    // Uses neither the pose's numbers nor band_, so fins, headband and scar are absent and the two
    // forms differ only in palette.
    void drawLying() {
        const float cy = oy_ - 14;
        image_.fillOutlined(ellipseShape(ox_, cy, 42, 12), boundsAround(ox_, cy, 46), colour(Body),
                            colour(Ink), 1.5f, true);
        // The roots start inside the body's ellipse, each 3 px further back and higher than the
        // last, so the tentacles fan out behind it.
        for (int i = 0; i < 4; ++i) {
            const float x = ox_ - 24 - float(i) * 3, y = cy + 4 - float(i) * 3;
            image_.fillOutlined(capsuleShape(x, y, x - 12, y + 6, 2.6f), boundsAround(x, y, 18),
                                colour(Shade), colour(Ink), 1.0f, true);
        }
        image_.fill(capsuleShape(ox_ + 20, cy - 2, ox_ + 28, cy - 1, 1.2f),
                    boundsAround(ox_ + 24, cy, 6), colour(Pupil), 0, true);
    }

    RgbaImage& image_;
    const std::vector<Rgba>& palette_;
    float ox_, oy_;
    bool band_;
};

// Entries follow the order of Colour; the outline, eye white and pupil are the same for both
// forms.
std::vector<Rgba> palette(Rgba body, Rgba shade, Rgba spots, Rgba band) {
    return {{0, 0, 0, 0},         {28, 16, 36, 255}, body, shade, spots,
            {250, 250, 245, 255}, {20, 16, 24, 255}, band};
}

// Both forms share the canvas and measurements; band changes the palette and the painted details.
// The origin is left of centre to make room for the lash: in Thrust the tip reaches x = 56 + 13 +
// 46 = 115 of 136.
CharacterArt squidArt(bool band) {
    CharacterArt art;
    art.canvasWidth = 136;
    art.canvasHeight = 136;
    art.originX = 56;
    art.originY = 128;
    art.palette = band ? palette({232, 150, 170, 255}, {196, 104, 132, 255}, {250, 220, 120, 255},
                                 {48, 56, 120, 255})
                       : palette({150, 70, 96, 255}, {104, 40, 70, 255}, {240, 190, 90, 255},
                                 {30, 30, 40, 255});
    // The palette is copied into the closure, so drawing does not depend on this local art object.
    // The copy is taken here, so art.palette and the origin must be set first.
    art.draw = [x = float(art.originX), y = float(art.originY), band, p = art.palette](
                   RgbaImage& image, Pose pose) { SquidPainter(image, p, x, y, band).draw(pose); };
    art.bodyHalfWidth = 0.525f;
    art.bodyHeight = 2.71f;
    art.reach = 1.6f;
    art.attackHeight = 1.2f;
    art.attackAttribute = 1;
    return art;
}

}  // namespace ika_art

CharacterArt ikaArt() {
    using namespace ika_art;
    return squidArt(true);
}

CharacterArt ikaNashiArt() {
    using namespace ika_art;
    return squidArt(false);
}
