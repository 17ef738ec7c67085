// The jester's sample art as a kit description: a slight, big-headed figure with a short baton,
// in motley (saffron and crimson by default, three further colourings), in every pose her chains,
// combination, specials, stance, aura, air combo, dives, dashes, slam and double jump name, with
// the attack boxes on each swing's striking pose and the input windows open where her moves go
// on. The frame counts leave room for every frame her action code keys to (the finish's ring on
// frame 42, the power-up on frame 20, the aura's 140 counted steps, the slash rings on frames 26
// and 28, the slam's rings on frames 20 and 21, the dive kick after frame 13).
#include "tools/samplegen/character_kit.h"

namespace asobinin_description {

using P = Pose;

std::vector<CharacterAnimation> bChain() {
    return {
        kitSwing(2010, {{P::WindUp, 6}, {P::Spin, 18}, {P::FollowThrough, 6}}, 24),
        kitStill(2020, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2030, {{P::WindUp, 2}, {P::Slash, 14}, {P::FollowThrough, 6}}, 16),
        kitStill(2040, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2050, {{P::WindUp, 2}, {P::Thrust, 14}, {P::FollowThrough, 6}}, 16),
        kitStill(2060, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2070, {{P::WindUp, 2}, {P::Spin, 22}, {P::Appeal, 20}, {P::Stand, 6}}, 44),
    };
}

std::vector<CharacterAnimation> aCombination() {
    return {
        kitSwing(2210, {{P::WindUp, 4}, {P::Thrust, 5}, {P::FollowThrough, 7}}, 12),
        kitStill(2220, {{P::FollowThrough, 8}, {P::Stand, 6}}),
        kitSwing(2230, {{P::WindUp, 4}, {P::Slash, 8}, {P::FollowThrough, 6}}, 14),
        kitStill(2240, {{P::FollowThrough, 8}, {P::Stand, 6}}),
        kitSwing(2250, {{P::WindUp, 6}, {P::Thrust, 10}, {P::FollowThrough, 4}}, 20),
        kitSwing(2260, {{P::WindUp, 3}, {P::Spin, 8}, {P::FollowThrough, 3}}, 14),
        kitSwing(2270, {{P::Run1, 3}, {P::Slash, 6}, {P::Run2, 5}}, 14),
        kitSwing(2280, {{P::WindUp, 6}, {P::Slash, 8}, {P::FollowThrough, 8}, {P::Stand, 6}}, 28),
    };
}

std::vector<CharacterAnimation> groundSpecials() {
    return {
        kitSwing(2310, {{P::Hop, 4}, {P::AirSlash, 30}}, 34),
        kitStill(2320, {{P::Crouch, 8}}, false),
        kitStill(2330, {{P::Crouch, 6}, {P::Stand, 6}}, true, 6),
        kitSwing(2410, {{P::Crouch, 6}, {P::Slash, 8}, {P::Kneel, 10}}, 24),
        kitStill(2420, {{P::Guard, 30}}, false),
        kitStill(2430, {{P::Turn, 6}, {P::Stand, 8}}, true, 8),
        kitSwing(2510, {{P::WindUp, 10}, {P::Thrust, 10}}, 20),
        kitStill(2520, {{P::FollowThrough, 12}, {P::Stand, 6}}, true, 12),
        kitStill(2530, {{P::Stand, 10}}),
        kitSwing(2540, {{P::WindUp, 8}, {P::Thrust, 10}}, 18),
        kitStill(2550, {{P::FollowThrough, 10}}, false),
        kitStill(2610, {{P::Kneel, 10}, {P::Appeal, 24}}, false),
        kitStill(2620, {{P::Appeal, 16}, {P::Stand, 8}}, true, 16),
        kitStill(3410, {{P::Kneel, 12}}, false),
        kitStill(3420, {{P::Appeal, 150}}, false),
        kitStill(3430, {{P::Breathe, 10}, {P::Stand, 6}}, true, 10),
        kitSwing(3510, {{P::Run1, 8}, {P::Run2, 8}, {P::Slash, 16}, {P::FollowThrough, 8}}, 40),
        kitStill(3520, {{P::FollowThrough, 8}, {P::Stand, 6}}, true, 8),
    };
}

std::vector<CharacterAnimation> airMoves() {
    return {
        kitSwing(4010, {{P::Apex, 3}, {P::AirSlash, 10}, {P::Fall, 5}}, 10),
        kitStill(4020, {{P::Fall, 12}}),
        kitSwing(4030, {{P::Apex, 3}, {P::Spin, 10}, {P::Fall, 5}}, 10),
        kitSwing(4110, {{P::Apex, 6}, {P::Thrust, 74}}, 80),
        kitStill(4130, {{P::Apex, 8}}, false),
        kitStill(4140, {{P::Rise, 8}, {P::Fall, 12}}),
        kitSwing(4410, {{P::Apex, 6}, {P::AirSlash, 12}}, 18),
        kitStill(4420, {{P::Crouch, 8}, {P::Stand, 4}}, false),
        kitSwing(4510, {{P::Run1, 4}, {P::AirSlash, 12}}, 16),
        kitStill(4520, {{P::Fall, 14}}),
        kitStill(4530, {{P::Apex, 10}, {P::Thrust, 8}}, false),
        kitStill(4540, {{P::Rise, 6}, {P::Fall, 10}}),
        kitSwing(4610, {{P::Apex, 6}, {P::Fall, 16}, {P::Crouch, 6}}, 28),
        kitStill(4620, {{P::Rise, 6}, {P::Fall, 10}}),
        kitStill(4710, {{P::Hop, 4}, {P::Rise, 4}}),
        kitStill(4720, {{P::Apex, 8}, {P::Fall, 12}}),
    };
}

std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba trim, Rgba baton) {
    return {{0, 0, 0, 0}, {34, 20, 24, 255}, {240, 204, 170, 255}, cloth, shade, trim,
            baton,        {36, 24, 60, 255}};
}

}  // namespace asobinin_description

CharacterDescription asobininDescription() {
    using namespace asobinin_description;
    CharacterDescription d;
    d.stem = "asobinin";
    d.body = {12, 20, 15, 22, 20, 4, 14};
    constexpr Rgba kRedBaton{210, 50, 70, 255}, kGoldBaton{250, 210, 80, 255};
    d.palettes = {palette({236, 180, 40, 255}, {176, 122, 20, 255}, {200, 40, 60, 255}, kRedBaton),
                  palette({40, 150, 120, 255}, {24, 100, 80, 255}, {244, 184, 40, 255}, kGoldBaton),
                  palette({200, 70, 50, 255}, {140, 44, 30, 255}, {60, 170, 90, 255}, kGoldBaton),
                  palette({90, 90, 100, 255}, {58, 58, 66, 255}, {220, 60, 140, 255}, kRedBaton)};
    for (auto part : {bChain(), aCombination(), groundSpecials(), airMoves()})
        d.animations.insert(d.animations.end(), part.begin(), part.end());
    d.bodyHalfWidth = 0.35f;
    d.bodyHeight = 1.6f;
    d.reach = 1.3f;
    return d;
}
