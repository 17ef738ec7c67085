// The monk's sample art as a kit description: a stout, big-headed figure in a long robe with a
// short staff, in a saffron and a slate colour, posed for his chain, strikes, auras, flare streams,
// guard steps and air actions. Attack boxes sit on each strike's second step and the input windows
// open where his chain goes on. The frame counts leave room for every frame his action code keys
// to (the spark on frame 16 and the pillar on frame 50 of 2210, the streaks on frames 26 to 42 of
// 2510, the aura shot on frame 34 of 2610 and on frame 12 of 4510); the auras, streams and guard
// steps loop, since his code ends them.
#include "tools/samplegen/character_kit.h"

namespace monk_description {

using P = Pose;

std::vector<CharacterAnimation> chain() {
    return {
        kitSwing(2010, {{P::WindUp, 6}, {P::Thrust, 6}, {P::FollowThrough, 12}}, 14),
        kitStill(2020, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2030, {{P::WindUp, 5}, {P::Slash, 6}, {P::FollowThrough, 16}}, 14),
        kitStill(2040, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2050, {{P::WindUp, 6}, {P::Spin, 8}, {P::FollowThrough, 14}}, 20),
        kitStill(2060, {{P::FollowThrough, 10}, {P::Stand, 8}}),
    };
}

std::vector<CharacterAnimation> strikes() {
    return {
        kitStill(2210, {{P::WindUp, 16}, {P::Appeal, 36}, {P::FollowThrough, 10}}, true, 56),
        kitSwing(2310, {{P::Crouch, 3}, {P::Thrust, 12}, {P::FollowThrough, 9}}, 18),
        kitSwing(2410, {{P::Crouch, 6}, {P::Slash, 8}, {P::Kneel, 14}}, 20),
        kitSwing(2510, {{P::WindUp, 20}, {P::Thrust, 26}, {P::FollowThrough, 8}}, 48),
        kitStill(2610, {{P::Crouch, 10}, {P::Appeal, 30}, {P::Stand, 6}}, true, 40),
        kitStill(2620, {{P::Appeal, 4}}, false),
        kitStill(2630, {{P::FollowThrough, 8}, {P::Stand, 8}}),
    };
}

std::vector<CharacterAnimation> specials() {
    return {
        kitStill(3410, {{P::WindUp, 10}, {P::Appeal, 14}}, false),
        kitLoop(3420, {{P::Appeal, 10}, {P::Breathe, 10}}),
        kitStill(3430, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitSwing(3510, {{P::WindUp, 10}, {P::Thrust, 12}}, 22),
        kitLoop(3520, {{P::Thrust, 30}}),
        kitStill(3530, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitStill(3610, {{P::WindUp, 10}, {P::Appeal, 14}}, false),
        kitLoop(3620, {{P::Appeal, 10}, {P::Breathe, 10}}),
        kitStill(3710, {{P::WindUp, 14}, {P::Appeal, 10}}, false),
        kitLoop(3720, {{P::Thrust, 30}}),
        kitStill(3730, {{P::FollowThrough, 12}, {P::Stand, 8}}),
        kitLoop(3740, {{P::Guard, 8}, {P::Crouch, 4}, {P::Guard, 8}}),
        kitLoop(3750, {{P::Guard, 8}, {P::Kneel, 4}, {P::Guard, 8}}),
    };
}

std::vector<CharacterAnimation> airMoves() {
    return {
        kitSwing(4010, {{P::Apex, 3}, {P::AirSlash, 8}, {P::Fall, 8}}, 11),
        kitSwing(4110, {{P::Apex, 4}, {P::Spin, 8}, {P::Fall, 8}}, 12),
        kitSwing(4410, {{P::Apex, 4}, {P::AirSlash, 16}}, 20),
        kitStill(4510, {{P::Apex, 8}, {P::Appeal, 16}, {P::Fall, 4}}, false),
        kitStill(4520, {{P::Fall, 12}}, false),
    };
}

std::vector<Rgba> palette(Rgba robe, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {36, 24, 16, 255},  {232, 196, 160, 255}, robe, shade,
            trim,         {120, 82, 44, 255}, {30, 22, 18, 255}};
}

}  // namespace monk_description

CharacterDescription monkDescription() {
    using namespace monk_description;
    CharacterDescription d;
    d.stem = "monk";
    d.body = {11, 30, 26, 20, 20, 5.5f, 30};
    d.palettes = {palette({232, 150, 40, 255}, {176, 100, 24, 255}, {150, 40, 32, 255}),
                  palette({96, 112, 132, 255}, {64, 76, 92, 255}, {230, 200, 90, 255})};
    for (auto part : {chain(), strikes(), specials(), airMoves()})
        d.animations.insert(d.animations.end(), part.begin(), part.end());
    d.bodyHalfWidth = 0.45f;
    d.bodyHeight = 1.8f;
    d.reach = 1.5f;
    return d;
}
