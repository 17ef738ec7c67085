// The skeleton mage's sample art as a kit description: a gaunt biped of pale bone in a hooded
// robe with a long staff (its second colour set has a file of its own, "skeleton_magic2P"),
// posed for every animation its action code names. The volleys' clips outlast their last flare
// (action frame 8 on the ground, 6 in the air); the circle's, the beams' and the streams' casting
// poses loop, since the code ends them by time or by the button.
#include "tools/samplegen/character_kit.h"

namespace skeletonmagic_description {

using P = Pose;

std::vector<Rgba> palette(Rgba bone, Rgba robe, Rgba shade, Rgba trim, Rgba eye) {
    return {{0, 0, 0, 0}, {24, 20, 30, 255}, bone, robe, shade, trim, {110, 80, 50, 255}, eye};
}

}  // namespace skeletonmagic_description

CharacterDescription skeletonmagicDescription() {
    using namespace skeletonmagic_description;
    CharacterDescription d;
    d.stem = "skeleton_magic";
    d.body = {8, 26, 14, 28, 24, 3.5f, 34, 0, 0};
    d.palettes = {palette({226, 220, 200, 255}, {70, 50, 110, 255}, {44, 30, 74, 255},
                          {210, 180, 60, 255}, {255, 60, 60, 255}),
                  palette({200, 210, 220, 255}, {40, 90, 80, 255}, {24, 56, 50, 255},
                          {180, 190, 200, 255}, {80, 200, 255, 255})};
    d.animations = {
        kitStrike(2010, {{P::WindUp, 6}, {P::Slash, 8}, {P::FollowThrough, 6}}),
        kitMove(2020, {{P::Appeal, 24}}),
        kitMove(2030, {{P::Thrust, 12}, {P::FollowThrough, 6}}),
        kitRecovery(2040, 8, 8, 8),
        kitStrike(2210, {{P::WindUp, 6}, {P::Thrust, 8}, {P::FollowThrough, 6}}),
        kitLoop(2220, {{P::Appeal, 20}}),
        kitRecovery(2230, 8, 8, 8),
        kitMove(3410, {{P::WindUp, 12}}),
        kitMove(3420, {{P::Appeal, 18}}),
        kitLoop(3430, {{P::Thrust, 20}}),
        kitRecovery(3440, 8, 8, 8),
        kitMove(3510, {{P::WindUp, 12}}),
        kitMove(3520, {{P::Appeal, 24}}),
        kitLoop(3530, {{P::Thrust, 20}}),
        kitRecovery(3540, 8, 8, 8),
        kitMove(3610, {{P::WindUp, 12}}),
        kitMove(3620, {{P::Appeal, 36}}),
        kitLoop(3630, {{P::Thrust, 20}}),
        kitRecovery(3640, 8, 8, 8),
        kitMove(3710, {{P::WindUp, 12}}),
        kitMove(3720, {{P::Appeal, 18}}),
        kitLoop(3730, {{P::Thrust, 20}}),
        kitStill(3740, {{P::Flinch, 10}, {P::Stand, 10}}, true, 10),
        kitStrike(4010, {{P::Apex, 3}, {P::AirSlash, 10}, {P::Fall, 4}}),
        kitMove(4020, {{P::Apex, 20}}),
        kitMove(4030, {{P::Thrust, 10}, {P::Fall, 4}}),
        kitMove(4040, {{P::Fall, 12}}),
        kitMove(4110, {{P::Apex, 8}}),
        kitMove(4120, {{P::Appeal, 10}}),
        kitMove(4130, {{P::Thrust, 10}}),
        kitMove(4140, {{P::Fall, 12}}),
        kitMove(4410, {{P::Run1, 10}, {P::Run2, 10}}),
        kitStrike(4610, {{P::Crouch, 4}, {P::Slash, 8}, {P::Kneel, 8}}),
        kitLoop(4810, {{P::Apex, 20}}),
        kitMove(4910, {{P::Hop, 10}, {P::Fall, 10}}),
    };
    d.bodyHalfWidth = 0.4f;
    d.bodyHeight = 1.9f;
    d.reach = 1.5f;
    return d;
}

CharacterDescription skeletonmagic2PDescription() {
    return secondColourSet(skeletonmagicDescription());
}
