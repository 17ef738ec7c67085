// The oak's sample art as a kit description: a broad, hunched club fighter in bark brown (and a
// moss-green second colour set), posed for its swings, the guard walk and turn, the rising
// strike, the hop and the three-stage air attack.
#include "tools/samplegen/character_kit.h"

namespace oak_description {

using P = Pose;

std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba skin) {
    return {{0, 0, 0, 0},      {30, 22, 16, 255},  skin, cloth, shade, {150, 120, 70, 255},
            {96, 70, 44, 255}, {240, 200, 60, 255}};
}

}  // namespace oak_description

CharacterDescription oakDescription() {
    using namespace oak_description;
    CharacterDescription d;
    d.stem = "oak";
    d.plan = BodyPlan::HunchedBiped;
    d.body.torsoWidth = 24;
    d.body.torsoHeight = 28;
    d.body.limbWidth = 6;
    d.body.weaponLength = 20;
    d.palettes = {palette({120, 84, 52, 255}, {84, 58, 34, 255}, {150, 170, 110, 255}),
                  palette({70, 110, 60, 255}, {46, 76, 40, 255}, {170, 150, 120, 255})};
    d.animations = {
        kitSwing(2210, {{P::WindUp, 6}, {P::Slash, 8}, {P::FollowThrough, 10}}, 18),
        kitSwing(2310, {{P::Crouch, 6}, {P::Slash, 8}, {P::Kneel, 10}}, 18),
        kitSwing(2410, {{P::WindUp, 8}, {P::Thrust, 8}, {P::FollowThrough, 10}}, 20),
        kitSwing(2510, {{P::Crouch, 6}, {P::Rise, 10}}, 12),
        kitStill(2520, {{P::Apex, 10}, {P::Fall, 10}}, false),
        kitSwing(2610, {{P::WindUp, 6}, {P::Spin, 10}, {P::FollowThrough, 10}}, 20),
        kitStill(2810, {{P::Crouch, 14}}, false),
        kitSwing(2820, {{P::Hop, 6}, {P::AirSlash, 10}, {P::Fall, 8}}, 18),
        kitStill(3410, {{P::Turn, 4}, {P::Guard, 6}}, false),
        CharacterAnimation{
            3420, {{P::Guard, 8}, {P::Walk2, 8}, {P::Guard, 8}, {P::Walk4, 8}}, true},
        kitSwing(3510, {{P::Crouch, 8}, {P::Slash, 10}, {P::Kneel, 10}}, 22),
        kitSwing(4110, {{P::Apex, 4}, {P::AirSlash, 8}}, 10),
        kitSwing(4120, {{P::Spin, 4}, {P::AirSlash, 8}}, 10),
        kitStill(4130, {{P::Fall, 16}}, false),
    };
    d.reach = 1.44f;
    d.attackAttribute = 1;
    return d;
}
