// The dragon's sample art as a kit description: a hunched, long-tailed beast with horns and
// claws, in ember red and in bronze, posed for every action of its set. The fire breath runs 64
// frames (flares on 44 to 58), the tail slams 40 (the ring on 30), the charge 30 (its dash on 1
// to 21), the swoop's turn 16 (the turn on 9); the actions its code ends by their own count (the
// swoop, the aura, the roar, the beams and the stream) loop.
#include "tools/samplegen/character_kit.h"

namespace dragon_description {

using P = Pose;

CharacterAnimation swing(std::uint16_t id, std::vector<AnimStep> steps) {
    CharacterAnimation a{id, std::move(steps)};
    a.attack = true;
    return a;
}

CharacterAnimation once(std::uint16_t id, std::vector<AnimStep> steps) {
    return {id, std::move(steps)};
}

CharacterAnimation looped(std::uint16_t id, std::vector<AnimStep> steps) {
    CharacterAnimation a{id, std::move(steps)};
    a.loop = true;
    return a;
}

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
        swing(2010, {{P::WindUp, 40}, {P::Thrust, 20}, {P::FollowThrough, 4}}),  // breath
        once(2020, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        once(2310, {{P::Appeal, 20}}),                     // the orb grows
        looped(2320, {{P::Thrust, 10}, {P::Appeal, 10}}),  // the aura
        once(2330, {{P::FollowThrough, 12}}),
        once(2510, {{P::Crouch, 14}}),
        swing(2520, {{P::Run1, 1}, {P::Run2, 21}, {P::FollowThrough, 8}}),  // the charge
        once(2530, {{P::Stand, 12}}),
        swing(2610, {{P::WindUp, 24}, {P::Spin, 10}, {P::FollowThrough, 6}}),  // tail slam
        swing(3310, {{P::WindUp, 24}, {P::Spin, 10}, {P::FollowThrough, 6}}),  // quick one
        once(3410, {{P::Crouch, 16}}),
        looped(3420, {{P::Appeal, 10}, {P::Breathe, 10}}),  // the roar
        once(3430, {{P::Stand, 12}}),
        once(3510, {{P::WindUp, 14}}),
        looped(3520, {{P::Thrust, 10}}),  // the guide beam
        once(3530, {{P::FollowThrough, 12}}),
        once(4010, {{P::Apex, 14}}),
        looped(4020, {{P::AirSlash, 12}}),  // the swoop
        once(4030, {{P::Turn, 16}}),
        once(4110, {{P::Apex, 16}}),
        looped(4120, {{P::Thrust, 12}}),  // the flare stream
        once(4130, {{P::Apex, 16}}),
        once(4510, {{P::Apex, 14}}),
        looped(4520, {{P::Thrust, 10}}),  // the air beam
        once(4530, {{P::Fall, 12}}),
        once(4610, {{P::WindUp, 20}}),
        once(4620, {{P::FollowThrough, 14}}),
    };
    d.bodyHalfWidth = 1.0f;
    d.bodyHeight = 2.7f;
    d.reach = 2.2f;
    d.attackHeight = 1.4f;
    return d;
}
