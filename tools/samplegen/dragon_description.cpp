// The dragon's sample art as a kit description: a hunched, long-tailed beast with horns and
// claws, in ember red and in bronze, posed for every action of its set. The fire breath runs 64
// frames (flares on 44 to 58), the tail slams 40 (the ring on 30), the charge 30 (its dash on 1
// to 21), the swoop's turn 16 (the turn on 9); the actions its code ends by their own count (the
// swoop, the aura, the roar, the beams and the stream) loop.
#include "tools/samplegen/character_kit.h"

namespace dragon_description {

using P = Pose;

std::vector<Rgba> palette(Rgba hide, Rgba shade, Rgba belly) {
    return {{0, 0, 0, 0}, {28, 16, 14, 255},    {232, 196, 120, 255}, hide, shade,
            belly,        {236, 232, 220, 255}, {255, 220, 40, 255}};
}

}  // namespace dragon_description

CharacterDescription dragonDescription() {
    using namespace dragon_description;
    CharacterDescription d;
    d.stem = "dragon";
    d.plan = BodyPlan::HunchedBiped;
    d.body.headRadius = 11;
    d.body.torsoHeight = 30;
    d.body.torsoWidth = 24;
    d.body.legLength = 22;
    d.body.armLength = 20;
    d.body.limbWidth = 6;
    d.body.earLength = 10;
    d.body.tailLength = 30;
    d.palettes = {palette({170, 44, 36, 255}, {112, 26, 22, 255}, {236, 170, 90, 255}),
                  palette({150, 110, 50, 255}, {100, 70, 30, 255}, {220, 200, 140, 255})};
    d.animations = {
        kitStrike(2010, {{P::WindUp, 40}, {P::Thrust, 20}, {P::FollowThrough, 4}}),  // breath
        kitMove(2020, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitMove(2310, {{P::Appeal, 20}}),                   // the orb grows
        kitLoop(2320, {{P::Thrust, 10}, {P::Appeal, 10}}),  // the aura
        kitMove(2330, {{P::FollowThrough, 12}}),
        kitMove(2510, {{P::Crouch, 14}}),
        kitStrike(2520, {{P::Run1, 1}, {P::Run2, 21}, {P::FollowThrough, 8}}),  // the charge
        kitMove(2530, {{P::Stand, 12}}),
        kitStrike(2610, {{P::WindUp, 24}, {P::Spin, 10}, {P::FollowThrough, 6}}),  // tail slam
        kitStrike(3310, {{P::WindUp, 24}, {P::Spin, 10}, {P::FollowThrough, 6}}),  // quick one
        kitMove(3410, {{P::Crouch, 16}}),
        kitLoop(3420, {{P::Appeal, 10}, {P::Breathe, 10}}),  // the roar
        kitMove(3430, {{P::Stand, 12}}),
        kitMove(3510, {{P::WindUp, 14}}),
        kitLoop(3520, {{P::Thrust, 10}}),  // the guide beam
        kitMove(3530, {{P::FollowThrough, 12}}),
        kitMove(4010, {{P::Apex, 14}}),
        kitLoop(4020, {{P::AirSlash, 12}}),  // the swoop
        kitMove(4030, {{P::Turn, 16}}),
        kitMove(4110, {{P::Apex, 16}}),
        kitLoop(4120, {{P::Thrust, 12}}),  // the flare stream
        kitMove(4130, {{P::Apex, 16}}),
        kitMove(4510, {{P::Apex, 14}}),
        kitLoop(4520, {{P::Thrust, 10}}),  // the air beam
        kitMove(4530, {{P::Fall, 12}}),
        kitMove(4610, {{P::WindUp, 20}}),
        kitMove(4620, {{P::FollowThrough, 14}}),
    };
    d.bodyHalfWidth = 1.0f;
    d.bodyHeight = 2.7f;
    d.reach = 2.2f;
    d.attackHeight = 1.4f;
    return d;
}
