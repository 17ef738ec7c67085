// The pictures the quests' maps are built from: ground tiles that repeat seamlessly both ways,
// skies with a far and a near skyline that repeat across, and scenery props (trees, rocks,
// houses and the like) drawn upright on a clear canvas, their feet on the bottom row. Every
// picture is a function of its description and a seed: the same on every run.
#pragma once

#include "tools/samplegen/rgba_image.h"

enum class GroundKind { Grass, Earth, Stones, Planks, Sand, Flowers };

struct GroundLook {
    GroundKind kind = GroundKind::Grass;
    Rgba base, dark, accent;  // the main colour, its shade and the scattered detail's
};

enum class SkylineKind { None, Hills, Mountains, Trees, Roofs, Towers, Columns, Cave, Sea };

struct SkyLook {
    Rgba top, low;  // the gradient from the top row to the bottom one
    SkylineKind far = SkylineKind::Hills, near = SkylineKind::Hills;
    Rgba farColour, nearColour;
    bool stars = false;
    bool moon = false;  // a pale disc high on the left
};

enum class PropKind {
    RoundTree,
    Pine,
    DeadTree,
    Rock,
    House,
    Tent,
    Crate,
    Pillar,
    Gravestone,
    Lantern,
    Mushroom,
    Reeds,
    Crystal,
    Fence,
};

// 64 x 64, seamless across and along.
RgbaImage groundTile(const GroundLook& look, int seed);
// 256 x 128, seamless across.
RgbaImage skyPicture(const SkyLook& look, int seed);
// 64 wide, 64 or 128 high (propHeight); main and second are the prop's two colours.
RgbaImage propPicture(PropKind kind, Rgba main, Rgba second, int seed);
int propHeight(PropKind kind);
// A soft round mote of the colour for a map's drifting particles, 16 x 16.
RgbaImage motePicture(Rgba colour);
