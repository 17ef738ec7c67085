// The killer bee's sample art as a kit description: a small, hunched insect with feelers, thin
// limbs and a sting for a tail, in wasp yellow and in hornet red, posed for its sting chain, its
// flare attack and its dashes. The sting's repeat opens on frames 20-29 of 3610, the shot's flare
// leaves on frame 36 of 3630; no animation of the chain opens the input windows, since the chain
// reads B itself.
#include "tools/samplegen/character_kit.h"

namespace killerbee_description {

using P = Pose;

std::vector<Rgba> palette(Rgba body, Rgba stripe, Rgba wing) {
    return {{0, 0, 0, 0}, {20, 18, 10, 255},    {236, 220, 150, 255}, body, stripe,
            wing,         {250, 250, 240, 255}, {200, 30, 30, 255}};
}

}  // namespace killerbee_description

CharacterDescription killerbeeDescription() {
    using namespace killerbee_description;
    CharacterDescription d;
    d.stem = "killerbee";
    d.plan = BodyPlan::HunchedBiped;
    d.body.headRadius = 7;
    d.body.torsoHeight = 16;
    d.body.torsoWidth = 14;
    d.body.legLength = 12;
    d.body.armLength = 14;
    d.body.limbWidth = 2.5f;
    d.body.earLength = 9;
    d.body.tailLength = 14;
    d.palettes = {palette({230, 190, 40, 255}, {40, 34, 20, 255}, {200, 220, 240, 255}),
                  palette({200, 60, 40, 255}, {50, 20, 16, 255}, {230, 210, 200, 255})};
    d.animations = {
        kitStrike(2010, {{P::WindUp, 6}, {P::Thrust, 6}, {P::FollowThrough, 8}}),
        kitMove(2020, {{P::FollowThrough, 8}, {P::Stand, 6}}),
        kitMove(2210, {{P::WindUp, 10}}),
        kitMove(2220, {{P::Appeal, 16}}),  // the muzzle flash
        kitMove(2230, {{P::Thrust, 14}}),  // the flare
        kitMove(2240, {{P::FollowThrough, 10}}),
        kitStrike(2610, {{P::WindUp, 8}, {P::Thrust, 8}}),
        kitStrike(2620, {{P::Thrust, 10}}),
        kitStrike(2630, {{P::Spin, 10}}),
        kitMove(2640, {{P::Stand, 8}}),
        kitStrike(3610, {{P::WindUp, 10}, {P::Thrust, 10}, {P::FollowThrough, 12}}),
        kitStrike(3620, {{P::Thrust, 12}, {P::FollowThrough, 12}}),
        kitMove(3630, {{P::WindUp, 30}, {P::Thrust, 12}}),
        kitMove(3640, {{P::Stand, 10}}),
        kitMove(4410, {{P::Crouch, 8}}),
        kitStrike(4420, {{P::AirSlash, 40}}),  // the dashes run
        kitMove(4430, {{P::Fall, 12}}),
        kitMove(4510, {{P::Apex, 8}}),
        kitStrike(4520, {{P::AirSlash, 40}}),
        kitMove(4530, {{P::Fall, 12}}),
    };
    d.bodyHalfWidth = 0.3f;
    d.bodyHeight = 0.9f;
    d.reach = 0.8f;
    d.attackHeight = 0.5f;
    return d;
}
