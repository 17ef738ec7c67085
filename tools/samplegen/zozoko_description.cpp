// The zozoko's sample art as a kit description: a small caster with a large head, a short wide
// robe and a long staff, in four robe colours, posed for every animation its action set names.
// The chain's swings carry attack boxes and open the windows where the chain goes on; the casts
// keep their windows shut, so that B pressed during a barrage re-arms a flare rather than
// starting another action. The frame counts leave room for what its code keys to (the third
// swing's steps on frames 10 to 20, the fourth's on 16 to 26, the casts on frame 1).
#include "tools/samplegen/character_kit.h"

namespace zozoko_description {

using P = Pose;

// A move without a hit; its windows open from permitFrom, or never.
CharacterAnimation cast(std::uint16_t id, std::vector<AnimStep> steps, bool permits = false,
                        std::uint16_t permitFrom = 0) {
    CharacterAnimation a{id, std::move(steps)};
    a.permits = permits;
    a.permitFrom = permitFrom;
    return a;
}

std::vector<CharacterAnimation> chain() {
    return {
        kitSwing(2010, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 9}}, 12),
        kitRecovery(2020),
        kitSwing(2030, {{P::WindUp, 5}, {P::Slash, 6}, {P::FollowThrough, 11}}, 14),
        kitRecovery(2040),
        kitSwing(2050, {{P::WindUp, 6}, {P::Spin, 14}, {P::FollowThrough, 8}}, 20),
        kitRecovery(2060),
        kitSwing(2070, {{P::WindUp, 8}, {P::Slash, 18}, {P::FollowThrough, 8}}, 30),
    };
}

std::vector<CharacterAnimation> groundCasts() {
    return {
        cast(2210, {{P::WindUp, 10}}),
        cast(2220, {{P::Thrust, 16}, {P::FollowThrough, 8}}),
        cast(2310, {{P::Crouch, 8}, {P::Rise, 6}}),
        cast(2320, {{P::Appeal, 30}}),
        cast(2330, {{P::FollowThrough, 8}, {P::Stand, 8}}, true, 8),
        kitSwing(2410, {{P::Crouch, 6}, {P::Thrust, 8}, {P::Kneel, 10}}, 20),
        cast(2510, {{P::WindUp, 12}}),
        cast(2520, {{P::Thrust, 24}}),
        cast(2530, {{P::FollowThrough, 8}, {P::Stand, 8}}, true, 8),
        cast(2610, {{P::Kneel, 12}}),
        cast(2620, {{P::Appeal, 60}}),
        cast(2630, {{P::Appeal, 6}, {P::Stand, 10}}, true, 10),
        cast(3410, {{P::Crouch, 10}, {P::Appeal, 10}}),
        cast(3420, {{P::Fall, 20}}, true, 4),
        cast(3510, {{P::WindUp, 12}}),
        cast(3520, {{P::Thrust, 30}}),
        cast(3530, {{P::FollowThrough, 10}, {P::Stand, 6}}, true, 10),
        cast(3610, {{P::WindUp, 16}, {P::Appeal, 8}}),
        cast(3620, {{P::Thrust, 60}}),
        cast(3630, {{P::FollowThrough, 12}, {P::Stand, 8}}, true, 12),
        cast(3710, {{P::Crouch, 10}, {P::Appeal, 14}}),
        cast(3720, {{P::Fall, 20}}, true, 4),
    };
}

std::vector<CharacterAnimation> airCasts() {
    return {
        cast(4010, {{P::Apex, 8}}),
        cast(4020, {{P::AirSlash, 30}}),
        cast(4030, {{P::Fall, 16}}, true, 8),
        cast(4110, {{P::Apex, 8}}),
        cast(4140, {{P::AirSlash, 16}, {P::Fall, 6}}),
        kitSwing(4410, {{P::Apex, 4}, {P::AirSlash, 8}, {P::Fall, 8}}, 14),
        cast(4510, {{P::Apex, 10}}),
        cast(4520, {{P::AirSlash, 30}}),
        cast(4530, {{P::Fall, 16}}, true, 8),
        kitSwing(4620, {{P::Crouch, 6}, {P::Slash, 8}, {P::Kneel, 10}}, 20),
        cast(4710, {{P::Apex, 12}}),
        cast(4720, {{P::AirSlash, 60}}),
        cast(4730, {{P::Fall, 16}}, true, 8),
    };
}

CharacterAnimation hover() {
    CharacterAnimation a = cast(4810, {{P::Apex, 12}, {P::Fall, 12}}, true);
    a.loop = true;
    return a;
}

std::vector<Rgba> palette(Rgba robe, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {30, 22, 40, 255},  {236, 200, 168, 255}, robe, shade,
            trim,         {132, 92, 52, 255}, {40, 120, 200, 255}};
}

}  // namespace zozoko_description

CharacterDescription zozokoDescription() {
    using namespace zozoko_description;
    CharacterDescription d;
    d.stem = "zozoko";
    d.body = {13, 20, 22, 18, 18, 5, 34};
    d.palettes = {palette({112, 64, 168, 255}, {72, 40, 112, 255}, {236, 196, 72, 255}),
                  palette({48, 92, 176, 255}, {28, 56, 116, 255}, {210, 216, 228, 255}),
                  palette({60, 136, 84, 255}, {36, 88, 52, 255}, {196, 150, 84, 255}),
                  palette({176, 44, 60, 255}, {116, 26, 38, 255}, {240, 208, 96, 255})};
    for (auto part : {chain(), groundCasts(), airCasts()})
        d.animations.insert(d.animations.end(), part.begin(), part.end());
    d.animations.push_back(hover());
    d.bodyHalfWidth = 0.45f;
    d.bodyHeight = 1.6f;
    d.reach = 1.6f;
    d.attackHeight = 0.9f;
    return d;
}
