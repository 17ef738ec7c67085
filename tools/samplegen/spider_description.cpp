// The spider's sample art as a description over its own drawing (spider_art.cpp): every
// animation its actions start, the spits long enough for their blobs (frames 22-26 on the
// ground, 20-24 in the air), the bite chain and the pounce with attack boxes.
#include "tools/samplegen/character_kit.h"

namespace spider_description {

using P = Pose;

CharacterAnimation swing(std::uint16_t id, Pose strike, std::uint16_t hold = 8) {
    return kitSwing(id, {{P::WindUp, 4}, {strike, 6}, {P::FollowThrough, hold}}, 12);
}

std::vector<Rgba> recolour(std::vector<Rgba> p, Rgba body, Rgba shade) {
    p[2] = body;
    p[3] = shade;
    return p;
}

}  // namespace spider_description

CharacterDescription spiderDescription() {
    using namespace spider_description;
    CharacterDescription d;
    d.stem = "spider";
    d.art = spiderArt;
    const std::vector<Rgba> base = spiderArt().palette;
    d.palettes = {base, recolour(base, {120, 70, 40, 255}, {84, 46, 24, 255})};
    d.animations = {
        swing(2010, P::Thrust),
        kitRecovery(2020),
        swing(2210, P::Thrust),  // the bite chain 124-126
        swing(2220, P::Slash),
        swing(2230, P::Thrust, 12),
        swing(2310, P::Slash),
        kitMove(2810, {{P::WindUp, 20}, {P::Thrust, 10}, {P::FollowThrough, 4}}),  // blobs 22-26
        kitMove(2820, {{P::FollowThrough, 10}}),
        kitRecovery(2830),
        kitMove(4010, {{P::Crouch, 4}, {P::Hop, 8}}),  // the pounce
        kitSwing(4020, {{P::Apex, 3}, {P::AirSlash, 10}, {P::Fall, 4}}, 12),
        kitMove(4030, {{P::Fall, 12}}),
        kitMove(4110, {{P::Apex, 10}}),
        kitSwing(4120, {{P::Apex, 3}, {P::AirSlash, 8}, {P::Fall, 4}}, 12),
        kitMove(4130, {{P::Spin, 16}}),  // the glide
        kitMove(4140, {{P::Fall, 12}}),
        kitMove(4210, {{P::Apex, 18}, {P::AirSlash, 10}, {P::Fall, 2}}),  // blobs 20-24
        kitMove(4220, {{P::FollowThrough, 8}}),
        kitMove(4230, {{P::Fall, 8}}),
    };
    return d;
}
