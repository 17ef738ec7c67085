// The bomb insect's sample art as a kit description: a low, round-backed beetle with short legs
// and long feelers, in an amber and a soot-black shell. Its stance, walks, charge, rise and dive
// open no input windows, since its code reads those buttons itself; the hover runs 40 frames
// before the dive.
#include "tools/samplegen/character_kit.h"

namespace bominsect_description {

using P = Pose;

std::vector<Rgba> palette(Rgba shell, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {28, 20, 16, 255},   {120, 90, 60, 255}, shell, shade,
            trim,         {240, 210, 90, 255}, {250, 240, 60, 255}};
}

}  // namespace bominsect_description

CharacterDescription bominsectDescription() {
    using namespace bominsect_description;
    CharacterDescription d;
    d.stem = "bominsect";
    d.plan = BodyPlan::HunchedBiped;
    d.body.headRadius = 8;
    d.body.torsoHeight = 16;
    d.body.torsoWidth = 24;
    d.body.legLength = 12;
    d.body.armLength = 14;
    d.body.limbWidth = 3.5f;
    d.body.earLength = 10;  // the feelers
    d.palettes = {palette({200, 130, 40, 255}, {140, 84, 24, 255}, {250, 200, 80, 255}),
                  palette({60, 56, 60, 255}, {30, 28, 32, 255}, {220, 80, 40, 255})};
    d.animations = {
        kitSwing(2010, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 9}}, 14),
        kitStill(2020, {{P::Crouch, 8}, {P::Thrust, 8}}),
        kitStill(2030, {{P::FollowThrough, 10}, {P::Stand, 6}}),
        kitStill(2510, {{P::Crouch, 16}}),
        kitStill(2610, {{P::Rise, 12}}),
        kitMove(2810, {{P::Crouch, 12}, {P::Hop, 8}}),
        kitMove(2820, {{P::Rise, 8}, {P::Apex, 8}}, true),
        kitMove(2830, {{P::Apex, 40}}),
        kitMove(2860, {{P::Fall, 8}, {P::AirSlash, 8}}, true),
        kitMove(3410, {{P::Crouch, 10}, {P::Breathe, 10}}, true),
        kitMove(3510, {{P::Walk1, 6}, {P::Walk2, 6}, {P::Walk3, 6}, {P::Walk4, 6}}, true),
        kitMove(3610, {{P::Walk1, 6}, {P::Walk2, 6}, {P::Walk3, 6}, {P::Walk4, 6}}, true),
        kitMove(3710, {{P::Kneel, 8}, {P::Crouch, 8}}, true),
        kitMove(3810, {{P::Crouch, 10}, {P::Spin, 20}}),
    };
    d.bodyHalfWidth = 0.45f;
    d.bodyHeight = 1.0f;
    d.reach = 1.1f;
    d.attackHeight = 0.5f;
    return d;
}
