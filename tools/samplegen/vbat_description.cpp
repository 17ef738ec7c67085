// The bat's sample art as a description over its own drawing (vbat_art.cpp): every animation its
// actions start; the whirl and the dive loop until their updates end them.
#include "tools/samplegen/character_kit.h"

namespace vbat_description {

using P = Pose;

CharacterAnimation swing(std::uint16_t id, Pose strike, std::uint16_t hold = 8) {
    return kitSwing(id, {{P::WindUp, 4}, {strike, 6}, {P::FollowThrough, hold}}, 12);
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
        kitMove(2210, {{P::WindUp, 8}}),
        kitSwing(2220, {{P::Thrust, 14}}, 10),  // the dash
        kitRecovery(2230),
        kitMove(2310, {{P::Crouch, 6}}),
        kitSwing(2320, {{P::Thrust, 12}}, 8),  // the counted dash
        kitRecovery(2330),
        kitMove(2510, {{P::WindUp, 12}}),
        looping(kitSwing(2520, {{P::Spin, 8}, {P::Apex, 8}}, 0)),  // the whirl
        kitRecovery(2530),
        kitMove(2610, {{P::Rise, 8}}),
        looping(kitSwing(2620, {{P::AirSlash, 8}, {P::Fall, 8}}, 16)),  // the dive
        kitStill(2630, {{P::Kneel, 12}}),
        kitMove(2640, {{P::Blown, 6}}),
        kitMove(2650, {{P::Fall, 16}}),
        kitRecovery(2660),
        kitMove(3410, {{P::Crouch, 6}}),  // the blinks: +x, -x, up, down
        kitMove(3420, {{P::Spin, 8}}),
        kitRecovery(3430),
        kitMove(3510, {{P::Crouch, 6}}),
        kitMove(3520, {{P::Spin, 8}}),
        kitRecovery(3530),
        kitMove(3610, {{P::Crouch, 6}}),
        kitMove(3620, {{P::Spin, 8}}),
        kitRecovery(3630),
        kitMove(3710, {{P::Crouch, 6}}),
        kitMove(3720, {{P::Spin, 8}}),
        kitRecovery(3730),
        kitMove(4410, {{P::WindUp, 8}}),
        swing(4420, P::AirSlash),
        kitRecovery(4430),
    };
    return d;
}
