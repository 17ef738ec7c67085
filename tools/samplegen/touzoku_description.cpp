// The thief's sample animations as a kit description: a light, long-legged biped with a short
// dagger in four hooded palettes, posed for every animation its chains, gadgets, dive, air dash
// and double jump name. Attack boxes sit on each swing's striking pose; the windows open late in
// the attacks and from the start of the recoveries. The frame counts leave room for every frame
// its action code keys to (the rush's frames beyond 61, the third swing's beyond 23, the hop's
// arc below 25, the lunge's frames 14 to 20, the gadgets' frame 1), and the leap (2100) outlasts
// its fall, so the thief lands before it ends.
#include "tools/samplegen/character_kit.h"

namespace touzoku_description {

using P = Pose;

std::vector<CharacterAnimation> groundChain() {
    return {
        kitSwing(2010, {{P::WindUp, 5}, {P::Slash, 5}, {P::FollowThrough, 10}}, 14),
        kitRecovery(2020),
        kitSwing(2030, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 11}}, 16),
        kitRecovery(2040),
        kitSwing(2050, {{P::WindUp, 7}, {P::Slash, 6}, {P::FollowThrough, 11}, {P::Stand, 6}}, 24),
        kitStill(2060, {{P::FollowThrough, 12}, {P::Stand, 14}}),
        kitSwing(2070, {{P::WindUp, 6}, {P::Spin, 8}, {P::FollowThrough, 10}}, 18),
        kitRecovery(2080),
        kitSwing(2090, {{P::WindUp, 6}, {P::AirSlash, 8}, {P::Apex, 6}}, 20),
        kitSwing(2100, {{P::Rise, 6}, {P::AirSlash, 10}, {P::Fall, 24}}, 40),
        kitSwing(2110, {{P::Crouch, 4}, {P::Kneel, 10}, {P::Stand, 10}}, 20),
        kitSwing(3410, {{P::WindUp, 8}, {P::Thrust, 8}, {P::FollowThrough, 10}}, 20),
        kitRecovery(3420),
        kitSwing(3430, {{P::WindUp, 2}, {P::Spin, 12}, {P::FollowThrough, 8}}, 22),
        kitStill(3440, {{P::FollowThrough, 10}, {P::Stand, 8}}, true, 10),
    };
}

std::vector<CharacterAnimation> groundSpecials() {
    return {
        kitStill(2210, {{P::WindUp, 10}, {P::Thrust, 6}}, false),
        kitStill(2220, {{P::FollowThrough, 10}, {P::Stand, 8}}, true, 10),
        kitSwing(2310, {{P::Crouch, 4}, {P::Thrust, 34}, {P::FollowThrough, 20}, {P::Stand, 8}},
                 66),
        kitSwing(2410, {{P::Crouch, 6}, {P::Slash, 8}, {P::Kneel, 10}}, 24),
        kitStill(2430, {{P::Appeal, 30}, {P::Stand, 10}}, true, 30),
        kitSwing(2510, {{P::WindUp, 4}, {P::Thrust, 10}, {P::FollowThrough, 10}}, 20),
        kitStill(2610, {{P::Crouch, 12}, {P::Appeal, 8}}, false),
        kitStill(2620, {{P::Spin, 24}, {P::Stand, 8}}, true, 24),
        kitStill(3510, {{P::Crouch, 12}}, false),
        kitSwing(3520, {{P::Hop, 8}, {P::AirSlash, 16}, {P::Fall, 6}}, 30),
        kitStill(3710, {{P::Crouch, 14}}, false),
        kitStill(3720, {{P::Rise, 10}, {P::Apex, 10}}, false),
        kitSwing(3810, {{P::WindUp, 15}, {P::Thrust, 7}, {P::FollowThrough, 6}}, 28),
        kitStill(3820, {{P::FollowThrough, 10}, {P::Run2, 6}}, false),
        kitStill(3830, {{P::Stand, 10}}),
    };
}

std::vector<CharacterAnimation> airMoves() {
    return {
        kitSwing(4010, {{P::Apex, 3}, {P::AirSlash, 8}, {P::Fall, 8}}, 15),
        kitStill(4020, {{P::Fall, 12}}),
        kitSwing(4030, {{P::Apex, 3}, {P::Spin, 8}, {P::Fall, 8}}, 15),
        kitStill(4040, {{P::Fall, 12}}),
        kitSwing(4050, {{P::Apex, 4}, {P::AirSlash, 10}, {P::Fall, 10}}, 24),
        kitStill(4110, {{P::Apex, 10}, {P::WindUp, 6}}, false),
        kitStill(4140, {{P::Thrust, 8}, {P::Fall, 10}}, true, 8),
        kitSwing(4410, {{P::Apex, 4}, {P::Thrust, 20}}, 24),
        kitStill(4510, {{P::Apex, 10}}, false),
        kitSwing(4520, {{P::Apex, 2}, {P::AirSlash, 24}, {P::Fall, 4}}, 30),
        kitStill(4530, {{P::Fall, 12}}),
        kitStill(4610, {{P::Apex, 10}}, false),
        kitSwing(4620, {{P::Fall, 2}, {P::Thrust, 40}}, 42),
        kitSwing(4630, {{P::Crouch, 4}, {P::Slash, 6}, {P::FollowThrough, 10}}, 14),
        kitRecovery(4640),
        kitSwing(4650, {{P::WindUp, 4}, {P::Spin, 10}, {P::FollowThrough, 8}}, 22),
        kitStill(4660, {{P::Rise, 8}, {P::Spin, 12}}, false),
        kitStill(4670, {{P::Apex, 6}, {P::Fall, 20}}),
        kitStill(4710, {{P::Apex, 10}}, false),
        kitSwing(4720, {{P::Fall, 2}, {P::Thrust, 40}}, 42),
        kitStill(4730, {{P::Kneel, 10}, {P::Stand, 8}}, true, 10),
        kitStill(4810, {{P::Apex, 8}}, false),
        kitStill(4820, {{P::Kneel, 10}, {P::Stand, 6}}, true, 10),
    };
}

// The air dash (1610 to 1730) and the double jump (4910 to 4960).
std::vector<CharacterAnimation> airSteps() {
    return {
        kitStill(1610, {{P::Run1, 6}}, false),    kitStill(1620, {{P::Run2, 12}}, false),
        kitStill(1630, {{P::Fall, 10}}),          kitStill(1710, {{P::Turn, 6}}, false),
        kitStill(1720, {{P::Run2, 12}}, false),   kitStill(1730, {{P::Fall, 10}}),
        kitStill(4910, {{P::Crouch, 10}}, false), kitStill(4920, {{P::Rise, 10}, {P::Apex, 10}}),
        kitStill(4930, {{P::Crouch, 8}}, false),  kitStill(4940, {{P::Hop, 10}, {P::Apex, 10}}),
        kitStill(4950, {{P::Crouch, 8}}, false),  kitStill(4960, {{P::Hop, 10}, {P::Apex, 10}}),
    };
}

std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {22, 20, 18, 255},    {226, 190, 150, 255}, cloth, shade,
            trim,         {176, 184, 196, 255}, {30, 24, 20, 255}};
}

}  // namespace touzoku_description

CharacterDescription touzokuDescription() {
    using namespace touzoku_description;
    CharacterDescription d;
    d.stem = "touzoku";
    d.body = {8, 23, 15, 28, 21, 4, 12};
    d.palettes = {palette({58, 104, 84, 255}, {36, 70, 56, 255}, {168, 120, 64, 255}),
                  palette({120, 72, 44, 255}, {84, 48, 28, 255}, {210, 180, 90, 255}),
                  palette({64, 64, 96, 255}, {40, 40, 66, 255}, {190, 190, 210, 255}),
                  palette({150, 40, 60, 255}, {100, 24, 40, 255}, {230, 200, 150, 255})};
    for (auto part : {groundChain(), groundSpecials(), airMoves(), airSteps()})
        d.animations.insert(d.animations.end(), part.begin(), part.end());
    d.bodyHalfWidth = 0.36f;
    d.bodyHeight = 1.7f;
    d.reach = 1.2f;
    d.attackAttribute = 1;
    return d;
}
