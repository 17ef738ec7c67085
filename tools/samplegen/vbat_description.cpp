// The bat's sample art as a description over its own drawing (vbat_art.cpp): every animation its
// actions start; the whirl and the dive loop until their updates end them.
#include "tools/samplegen/character_kit.h"

namespace vbat_description {

using P = Pose;

CharacterAnimation swing(std::uint16_t id, Pose strike, std::uint16_t hold = 8) {
    return kitSwing(id, {{P::WindUp, 4}, {strike, 6}, {P::FollowThrough, hold}}, 12);
}

CharacterAnimation held(std::uint16_t id, std::vector<AnimStep> steps) {
    return kitStill(id, std::move(steps), false);
}

CharacterAnimation recover(std::uint16_t id) {
    return kitStill(id, {{P::FollowThrough, 8}, {P::Stand, 8}});
}

CharacterAnimation looping(CharacterAnimation a) {
    a.loop = true;
    return a;
}

std::vector<Rgba> recolour(std::vector<Rgba> p, Rgba fur, Rgba shade) {
    p[2] = fur;
    p[3] = shade;
    return p;
}

}  // namespace vbat_description

CharacterDescription vbatDescription() {
    using namespace vbat_description;
    CharacterDescription d;
    d.stem = "vbat";
    d.art = vbatArt;
    const std::vector<Rgba> base = vbatArt().palette;
    d.palettes = {base, recolour(base, {150, 60, 60, 255}, {100, 36, 36, 255})};
    d.animations = {
        swing(2010, P::Thrust),                                   // the bite
        kitStill(2020, {{P::FollowThrough, 10}, {P::Stand, 8}}),  // the drain, heal on frame 1
        held(2210, {{P::WindUp, 8}}),
        kitSwing(2220, {{P::Thrust, 14}}, 10),  // the dash
        recover(2230),
        held(2310, {{P::Crouch, 6}}),
        kitSwing(2320, {{P::Thrust, 12}}, 8),  // the counted dash
        recover(2330),
        held(2510, {{P::WindUp, 12}}),
        looping(kitSwing(2520, {{P::Spin, 8}, {P::Apex, 8}}, 0)),  // the whirl
        recover(2530),
        held(2610, {{P::Rise, 8}}),
        looping(kitSwing(2620, {{P::AirSlash, 8}, {P::Fall, 8}}, 16)),  // the dive
        kitStill(2630, {{P::Kneel, 12}}),
        held(2640, {{P::Blown, 6}}),
        held(2650, {{P::Fall, 16}}),
        recover(2660),
        held(3410, {{P::Crouch, 6}}),  // the blinks: +x, -x, up, down
        held(3420, {{P::Spin, 8}}),
        recover(3430),
        held(3510, {{P::Crouch, 6}}),
        held(3520, {{P::Spin, 8}}),
        recover(3530),
        held(3610, {{P::Crouch, 6}}),
        held(3620, {{P::Spin, 8}}),
        recover(3630),
        held(3710, {{P::Crouch, 6}}),
        held(3720, {{P::Spin, 8}}),
        recover(3730),
        held(4410, {{P::WindUp, 8}}),
        swing(4420, P::AirSlash),
        recover(4430),
    };
    return d;
}
