// The squid bosses' sample art as descriptions over their own drawing (ika_art.cpp): every
// animation the first form's actions start, and the second form's with its pose and counter.
// Frame counts cover every frame their updates key to.
#include "tools/samplegen/character_kit.h"

namespace ika_description {

using P = Pose;

CharacterAnimation swing(std::uint16_t id, Pose strike, std::uint16_t hold = 9) {
    return kitSwing(id, {{P::WindUp, 4}, {strike, 6}, {P::FollowThrough, hold}}, 8);
}

// Every animation of the first form.
std::vector<CharacterAnimation> ikaAnimations() {
    return {
        swing(2010, P::Slash),
        kitRecovery(2020),
        swing(2030, P::Thrust),
        kitRecovery(2040),
        swing(2050, P::Slash),
        kitRecovery(2060),
        kitMove(2070, {{P::Appeal, 6}, {P::Spin, 8}, {P::FollowThrough, 8}}),  // fan renewal
        kitRecovery(2080),
        swing(2090, P::Thrust),
        swing(2210, P::Thrust, 16),  // one kunai, keys 16-17
        swing(2410, P::Slash),
        kitMove(2510, {{P::WindUp, 20}, {P::Thrust, 6}, {P::FollowThrough, 8}}),  // keys 21-23
        kitMove(2610, {{P::Appeal, 10}, {P::Spin, 8}, {P::Stand, 6}}),            // keys 10, 15
        kitMove(2310, {{P::Crouch, 4}, {P::Spin, 16}}),                           // launch and rise
        kitMove(3410, {{P::Crouch, 38}, {P::Thrust, 16}, {P::FollowThrough, 4}}),  // ink, 41 on
        kitMove(3420, {{P::FollowThrough, 10}}),
        kitMove(3430, {{P::Stand, 10}}),
        kitMove(3510, {{P::WindUp, 14}, {P::Slash, 6}, {P::FollowThrough, 8}}),  // stamp, 15, 17
        kitMove(4210, {{P::Crouch, 6}, {P::Hop, 6}}),                            // smoke teleport
        kitMove(4220, {{P::Apex, 12}}),
        kitMove(4230, {{P::Fall, 12}}),
        kitMove(4610, {{P::Crouch, 6}, {P::Spin, 14}}),  // launch and glide
        kitMove(4620, {{P::Spin, 12}}),
        kitMove(4630, {{P::Fall, 10}}),
        swing(4010, P::AirSlash),  // air attack and throw, keys 9-10
        kitMove(4110, {{P::Apex, 8}}),
        kitMove(4120, {{P::AirSlash, 8}}),
        kitMove(4130, {{P::Crouch, 12}}),
        kitMove(4140, {{P::Kneel, 8}, {P::Stand, 8}}),
        kitMove(4410, {{P::Apex, 18}, {P::Thrust, 12}}),  // air ink, 21 on
        kitMove(4420, {{P::FollowThrough, 10}}),
        kitMove(4430, {{P::Fall, 10}}),
        kitMove(4510, {{P::Crouch, 4}, {P::Hop, 6}}),
        kitMove(4520, {{P::Rise, 8}, {P::Apex, 8}}),
        kitMove(4710, {{P::Appeal, 12}, {P::Spin, 8}}),  // air renewal, keys 11, 16
    };
}

std::vector<Rgba> recolour(std::vector<Rgba> p, Rgba body, Rgba shade) {
    p[2] = body;
    p[3] = shade;
    return p;
}

}  // namespace ika_description

CharacterDescription ikaDescription() {
    using namespace ika_description;
    CharacterDescription d;
    d.stem = "ika";
    d.art = ikaArt;
    const std::vector<Rgba> base = ikaArt().palette;
    d.palettes = {base, recolour(base, {170, 200, 236, 255}, {120, 150, 200, 255})};
    d.animations = ikaAnimations();
    return d;
}

CharacterDescription ikaNashiDescription() {
    using namespace ika_description;
    CharacterDescription d;
    d.stem = "ika_nashi";
    d.art = ikaNashiArt;
    const std::vector<Rgba> base = ikaNashiArt().palette;
    d.palettes = {base, recolour(base, {96, 120, 80, 255}, {64, 84, 52, 255})};
    d.animations = ikaAnimations();
    d.animations.push_back(kitMove(220, {{P::Appeal, 20}, {P::Stand, 12}}));  // the blast pose
    // The counter stance takes the ink's crouch (3410), with the blocking box the stance reads,
    // and its end (3430); the vanish, 4230.
    for (CharacterAnimation& a : d.animations)
        if (a.id == 3410) a.guard = true;
    return d;
}
