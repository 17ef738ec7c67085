// The mandora's sample art as a kit description: a squat plant creature with a big bulb of a
// head, leafy arms and stubby roots for legs, in a leaf green and a dusk violet. Its charge hold
// and its scream loop, since its code ends them.
#include "tools/samplegen/character_kit.h"

namespace mandora_description {

using P = Pose;

std::vector<Rgba> palette(Rgba leaf, Rgba shade, Rgba petal) {
    return {{0, 0, 0, 0}, {20, 30, 16, 255}, {210, 190, 150, 255}, leaf, shade,
            petal,        {90, 60, 30, 255}, {250, 30, 30, 255}};
}

}  // namespace mandora_description

CharacterDescription mandoraDescription() {
    using namespace mandora_description;
    CharacterDescription d;
    d.stem = "mandora";
    d.plan = BodyPlan::HunchedBiped;
    d.body.headRadius = 12;
    d.body.torsoHeight = 16;
    d.body.torsoWidth = 16;
    d.body.legLength = 10;
    d.body.armLength = 20;
    d.body.limbWidth = 5;
    d.palettes = {palette({70, 150, 60, 255}, {40, 100, 36, 255}, {240, 120, 180, 255}),
                  palette({110, 70, 140, 255}, {70, 40, 96, 255}, {250, 220, 90, 255})};
    d.animations = {
        kitStill(1310, {{P::Fall, 16}}, false),
        kitSwing(2010, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 9}}, 14),
        kitStill(2210, {{P::Crouch, 12}}, false),
        kitLoop(2220, {{P::WindUp, 8}, {P::Crouch, 8}}),
        kitSwing(2230, {{P::WindUp, 3}, {P::Thrust, 8}, {P::FollowThrough, 5}}, 16),
        kitStill(2240, {{P::FollowThrough, 10}, {P::Stand, 6}}),
        kitSwing(2250, {{P::WindUp, 3}, {P::Spin, 12}, {P::FollowThrough, 5}}, 20),
        kitSwing(2410, {{P::Crouch, 5}, {P::Thrust, 6}, {P::Stand, 7}}, 14),
        kitStill(2510, {{P::WindUp, 10}}, false),
        kitSwing(2520, {{P::WindUp, 2}, {P::Slash, 8}, {P::Thrust, 6}}, 16),
        kitStill(2530, {{P::FollowThrough, 12}}),
        kitStill(2810, {{P::Crouch, 14}}, false),
        kitLoop(2820, {{P::Appeal, 8}, {P::Thrust, 8}}),
        kitStill(2830, {{P::FollowThrough, 12}}),
        kitSwing(4010, {{P::Apex, 3}, {P::AirSlash, 8}, {P::Fall, 6}}, 17),
        kitSwing(4020, {{P::Apex, 2}, {P::Slash, 8}, {P::Fall, 6}}, 16),
        kitStill(4030, {{P::Fall, 10}}),
    };
    d.bodyHalfWidth = 0.45f;
    d.bodyHeight = 1.3f;
    d.reach = 1.3f;
    return d;
}
