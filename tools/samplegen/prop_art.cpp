/*
 * Draws a stage prop for one pose in simple outlined shapes and packs the result as a
 * CharacterArt. The pose is first reduced to a look, which decides whether the object is drawn
 * whole, shifted, in its flickering variant, with a crack over it, or replaced by rubble. The
 * drawing goes through a Pen that holds the image, the prop's six colours and the sideways shift.
 * A new prop needs its own case in both paletteOf and drawWhole.
 */
#include "tools/samplegen/prop_art.h"

#include <array>

namespace prop_art {

// The values index the vector paletteOf builds, so both must keep the same order: Clear is entry
// 0, Light entry 5.
enum Colour : std::uint8_t { Clear, Ink, Main, Shade, Accent, Light };

// The origin is the prop's foot: grounded shapes end at y 70, which leaves two rows below for
// outlines and rubble.
constexpr int kWidth = 64, kHeight = 72, kOriginX = 32, kOriginY = 70;

std::vector<Rgba> paletteOf(PropShape s) {
    // The clear and ink entries are the same for every prop; only the last four colours vary.
    auto p = [](Rgba main, Rgba shade, Rgba accent, Rgba light) {
        return std::vector<Rgba>{{0, 0, 0, 0}, {28, 22, 18, 255}, main, shade, accent, light};
    };
    switch (s) {
        case PropShape::Barrel:
            return p({150, 96, 52, 255}, {110, 66, 34, 255}, {80, 80, 90, 255},
                     {190, 140, 90, 255});
        case PropShape::Fence:
            return p({170, 130, 80, 255}, {120, 90, 54, 255}, {90, 70, 40, 255},
                     {210, 180, 130, 255});
        case PropShape::Box:
            return p({200, 160, 100, 255}, {150, 116, 70, 255}, {110, 80, 46, 255},
                     {230, 200, 150, 255});
        case PropShape::Tree:
            return p({60, 140, 60, 255}, {40, 100, 44, 255}, {110, 74, 44, 255},
                     {120, 190, 100, 255});
        case PropShape::Bamboo:
            return p({110, 180, 80, 255}, {70, 130, 50, 255}, {50, 90, 36, 255},
                     {170, 220, 130, 255});
        case PropShape::Mushroom:
            return p({200, 50, 50, 255}, {150, 30, 36, 255}, {236, 220, 190, 255},
                     {255, 255, 255, 255});
        case PropShape::Rock:
            return p({130, 128, 124, 255}, {90, 88, 86, 255}, {70, 68, 66, 255},
                     {180, 178, 172, 255});
        case PropShape::SmallFire:
        case PropShape::SmallFire2:
        case PropShape::BigFire:
            return p({240, 110, 30, 255}, {200, 50, 20, 255}, {250, 220, 80, 255},
                     {255, 250, 200, 255});
        case PropShape::Mist:
            return p({210, 220, 230, 255}, {180, 190, 210, 255}, {230, 236, 244, 255},
                     {250, 250, 255, 255});
        case PropShape::Stone:
            return p({110, 120, 150, 255}, {80, 86, 114, 255}, {140, 220, 250, 255},
                     {160, 170, 200, 255});
        case PropShape::Light:
            return p({250, 240, 170, 255}, {240, 220, 120, 255}, {255, 255, 230, 255},
                     {255, 255, 255, 255});
        case PropShape::CodeSet:
        case PropShape::CodeIn:
            return p({70, 80, 100, 255}, {50, 56, 70, 255}, {110, 240, 160, 255},
                     {200, 255, 220, 255});
    }
    // Reached only by a value with no case above, which gets plain greys. drawWhole has no such
    // fallback and would draw nothing for it.
    return p({128, 128, 128, 255}, {96, 96, 96, 255}, {64, 64, 64, 255}, {200, 200, 200, 255});
}

// How a pose shows the object.
enum class Look : std::uint8_t { Whole, Shaken, Flicker, Cracked, Broken };

// Animation 110 alternates Stand and Breathe, so it swaps the whole and flickering drawings;
// animation 20 goes from Kneel, cracked, to LieDown, broken.
Look lookOf(Pose p) {
    switch (p) {
        case Pose::Breathe:
        case Pose::Walk2:
        case Pose::Run2:
            return Look::Flicker;
        case Pose::Flinch:
        case Pose::KnockBack:
        case Pose::Blown:
            return Look::Shaken;
        case Pose::Kneel:
            return Look::Cracked;
        case Pose::LieUp:
        case Pose::LieDown:
            return Look::Broken;
        default:
            return Look::Whole;
    }
}

struct Pen {
    RgbaImage& image;
    const std::vector<Rgba>& palette;
    float dx = 0;  // px the drawing is shifted (a shaken prop)

    // Only the bounds are shifted by dx here. The caller must already have added pen.dx to the
    // shape itself, or a shaken prop would be clipped on one side. The reach must leave room for
    // the outline.
    void shape(const Shape& s, float cx, float cy, float reach, Colour c) {
        image.fillOutlined(s, boundsAround(cx + dx, cy, reach), palette[c], palette[Ink], 1.0f,
                           true);
    }
    void plain(const Shape& s, float cx, float cy, float reach, Colour c) {
        image.fill(s, boundsAround(cx + dx, cy, reach), palette[c], 0, true);
    }
    // Shifts its own corners, so callers pass unshifted ones. The centre goes on without dx
    // because shape() adds it. The longer side serves as reach: the barrel's 24 by 36 body reaches
    // 36 from its centre.
    void rect(float l, float t, float r, float b, Colour c) {
        shape(roundRectShape(l + dx, t, r + dx, b, 2), (l + r) / 2, (t + b) / 2,
              std::max(r - l, b - t), c);
    }
};

void drawFire(Pen& pen, float size, bool flicker) {
    const float h = size * (flicker ? 1.2f : 1.0f), w = size * (flicker ? 0.8f : 0.9f);
    // Keeps the flame's foot on the ground whatever its height. Size 12 is 12 high and 10.8 wide
    // from the centre at y 58; flickering, it is 14.4 and 9.6 at y 55.6.
    const float cy = float(kOriginY) - h;
    pen.shape(ellipseShape(32 + pen.dx, cy, w, h), 32, cy, h + 2, Main);
    pen.plain(ellipseShape(32 + pen.dx, cy + h * 0.3f, w * 0.55f, h * 0.6f), 32, cy, h, Accent);
    pen.plain(ellipseShape(32 + pen.dx, cy + h * 0.5f, w * 0.25f, h * 0.3f), 32, cy, h, Light);
}

void drawWhole(Pen& pen, PropShape s, bool flicker) {
    switch (s) {
        case PropShape::Barrel:
            pen.rect(20, 34, 44, 70, Main);
            for (float y : {40.0f, 62.0f}) pen.rect(20, y, 44, y + 3, Accent);
            return;
        case PropShape::Fence:
            for (float x : {6.0f, 29.0f, 52.0f}) pen.rect(x, 36, x + 6, 70, Main);
            // The rails come after the posts so that they cross in front of them.
            for (float y : {44.0f, 58.0f}) pen.rect(4, y, 60, y + 4, Shade);
            return;
        case PropShape::Box:
            pen.rect(16, 38, 48, 70, Main);
            pen.plain(capsuleShape(18 + pen.dx, 40, 46 + pen.dx, 68, 1.5f), 32, 54, 20, Accent);
            pen.plain(capsuleShape(46 + pen.dx, 40, 18 + pen.dx, 68, 1.5f), 32, 54, 20, Accent);
            return;
        case PropShape::Tree:
            pen.rect(28, 40, 36, 70, Accent);
            // Drawn after the trunk, whose top six pixels the crown covers.
            pen.shape(circleShape(32 + pen.dx, 26, 20), 32, 26, 23, Main);
            pen.plain(circleShape(26 + pen.dx, 20, 7), 26, 20, 9, Light);
            return;
        case PropShape::Bamboo:
            for (float x : {20.0f, 31.0f, 42.0f}) {
                pen.rect(x, 6, x + 6, 70, Main);
                for (float y : {22.0f, 40.0f, 58.0f}) pen.rect(x, y, x + 6, y + 2, Shade);
            }
            return;
        case PropShape::Mushroom:
            pen.rect(27, 52, 37, 70, Accent);
            pen.shape(ellipseShape(32 + pen.dx, 50, 17, 10), 32, 50, 19, Main);
            for (float x : {24.0f, 36.0f})
                pen.plain(circleShape(x + pen.dx, 47, 3), x, 47, 4, Light);
            return;
        case PropShape::Rock:
            pen.shape(ellipseShape(32 + pen.dx, 57, 24, 13), 32, 57, 26, Main);
            pen.plain(ellipseShape(26 + pen.dx, 52, 9, 4), 26, 52, 10, Light);
            return;
        case PropShape::SmallFire:
            return drawFire(pen, 12, flicker);
        case PropShape::SmallFire2:
            // The flag is inverted, so this fire is tall while SmallFire is low, and the two burn
            // out of step.
            return drawFire(pen, 10, !flicker);
        case PropShape::BigFire:
            return drawFire(pen, 22, flicker);
        case PropShape::Mist:
            // Flickering lifts the puffs four pixels. The bounds stay centred between the two
            // heights, at y 50, and hold both.
            for (float x : {18.0f, 32.0f, 46.0f})
                pen.plain(ellipseShape(x + pen.dx, flicker ? 48 : 52, 14, 9), x, 50, 16, Main);
            return;
        case PropShape::Stone:
            pen.rect(24, 26, 40, 70, Main);
            pen.plain(circleShape(32 + pen.dx, 40, flicker ? 4.0f : 3.0f), 32, 40, 5, Accent);
            return;
        case PropShape::Light:
            pen.plain(roundRectShape(24 + pen.dx, 2, 40 + pen.dx, 70, 6), 32, 36, 36, Main);
            pen.plain(roundRectShape(29 + pen.dx, 2, 35 + pen.dx, 70, 3), 32, 36, 36, Light);
            return;
        case PropShape::CodeSet:
        case PropShape::CodeIn:
            pen.rect(18, 44, 46, 70, Main);
            // CodeSet's screen is lit in every look that draws it, CodeIn's only while flickering.
            pen.rect(22, 48, 42, 58, s == PropShape::CodeSet || flicker ? Accent : Shade);
            return;
    }
}

// Every prop leaves the same four pieces, told apart only by its main colour. Each row is centre
// x, centre y and half width. No dx is added, since a broken prop is never a shaken one.
void drawBroken(Pen& pen) {
    const std::array<std::array<float, 3>, 4> pieces = {
        {{14, 66, 6}, {26, 68, 5}, {38, 67, 7}, {50, 66, 5}}};
    for (const auto& p : pieces)
        pen.shape(ellipseShape(p[0], p[1], p[2], 3), p[0], p[1], p[2] + 2, Main);
}

void drawProp(RgbaImage& image, PropShape s, Pose pose) {
    const std::vector<Rgba> palette = paletteOf(s);
    const Look look = lookOf(pose);
    Pen pen{image, palette, look == Look::Shaken ? 2.0f : 0.0f};
    if (look == Look::Broken) return drawBroken(pen);
    drawWhole(pen, s, look == Look::Flicker);
    // Comes last so that the crack lies over the finished prop.
    if (look == Look::Cracked) pen.plain(capsuleShape(28, 40, 36, 66, 1.2f), 32, 54, 16, Ink);
}

}  // namespace prop_art

CharacterArt propArt(PropShape shape) {
    using namespace prop_art;
    CharacterArt art;
    art.canvasWidth = kWidth;
    art.canvasHeight = kHeight;
    art.originX = kOriginX;
    art.originY = kOriginY;
    art.palette = paletteOf(shape);
    // The shape is captured by value, so the function stays valid after propArt returns. Each call
    // fetches the palette again from paletteOf, which keeps the drawing's colours in step with
    // art.palette.
    art.draw = [shape](RgbaImage& image, Pose pose) { drawProp(image, shape, pose); };
    art.bodyHalfWidth = 0.4f;
    art.bodyHeight = 1.0f;
    art.reach = 0.5f;
    art.attackHeight = 0.5f;
    return art;
}
