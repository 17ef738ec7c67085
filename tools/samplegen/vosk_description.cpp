// The heroine's sample animations as a kit description: the fighter drawing in every pose her
// chains, combination, specials, glides and dive name, with the attack boxes on each swing's
// striking pose and the input windows open where her chains go on. The frame counts leave room
// for every frame her action code keys to (a late press after frame 21 of the second swing, the
// flare on frame 53 of the magic circle, the walking thrust's frames 10 to 50). Her colours 1-3
// are files of their own ("vosk2P" .. "vosk4P"), the same drawing in another palette.
#include <string>

#include "tools/samplegen/character_kit.h"

namespace vosk_description {

using P = Pose;

std::vector<CharacterAnimation> chains() {
    return {
        kitSwing(2010, {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 12}}, 14),
        kitStill(2020, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2030, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 16}}, 14),
        kitStill(2040, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2050, {{P::WindUp, 5}, {P::Slash, 6}, {P::FollowThrough, 14}}, 14),
        kitStill(2060, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2070, {{P::WindUp, 6}, {P::Spin, 10}, {P::FollowThrough, 10}}, 20),
        kitStill(2080, {{P::FollowThrough, 10}, {P::Stand, 10}}),
        kitSwing(2210, {{P::WindUp, 4}, {P::Thrust, 5}, {P::FollowThrough, 7}}, 12),
        kitSwing(2220, {{P::WindUp, 4}, {P::Slash, 5}, {P::FollowThrough, 7}}, 12),
        kitSwing(2230, {{P::WindUp, 4}, {P::Spin, 6}, {P::FollowThrough, 8}}, 14),
        kitSwing(2240, {{P::WindUp, 5}, {P::Slash, 6}, {P::FollowThrough, 10}, {P::Stand, 6}}, 20),
    };
}

std::vector<CharacterAnimation> specials() {
    return {
        kitSwing(2310, {{P::Crouch, 2}, {P::Thrust, 29}, {P::AirSlash, 17}, {P::Apex, 4}}, 48),
        kitSwing(2410, {{P::Crouch, 6}, {P::Slash, 8}, {P::Kneel, 26}}, 30),
        kitSwing(2510, {{P::WindUp, 4}, {P::Thrust, 8}, {P::FollowThrough, 6}}, 14),
        kitStill(2520, {{P::FollowThrough, 12}, {P::Stand, 8}}, true, 12),
        kitSwing(2610, {{P::Crouch, 4}, {P::Slash, 6}, {P::Crouch, 10}}, 14),
        kitSwing(3410, {{P::WindUp, 8}, {P::Thrust, 16}, {P::FollowThrough, 6}}, 24),
        kitSwing(3510,
                 {{P::WindUp, 4},
                  {P::Slash, 6},
                  {P::Appeal, 43},
                  {P::Thrust, 10},
                  {P::FollowThrough, 8}},
                 62),
        kitSwing(3610, {{P::WindUp, 10}, {P::Thrust, 40}, {P::FollowThrough, 10}}, 50),
    };
}

std::vector<CharacterAnimation> airMoves() {
    return {
        kitSwing(4110, {{P::Apex, 3}, {P::AirSlash, 12}, {P::Fall, 10}}, 15),
        kitStill(4410, {{P::Apex, 6}, {P::Spin, 8}}, false),
        kitSwing(4420, {{P::Fall, 1}, {P::AirSlash, 40}}, 41),
        kitStill(4430, {{P::Crouch, 10}}, false),
        kitStill(4440, {{P::Rise, 8}}, false),
        kitStill(4445, {{P::Rise, 10}}, false),
        kitStill(4450, {{P::Apex, 8}}, false),
        kitStill(4455, {{P::Fall, 10}}, false),
        kitStill(4460, {{P::Crouch, 8}, {P::Stand, 6}}, true, 8),
        kitSwing(4510, {{P::Apex, 6}, {P::AirSlash, 7}, {P::Fall, 20}}, 13),
        kitSwing(4610, {{P::Apex, 18}, {P::AirSlash, 7}, {P::Fall, 16}}, 25),
    };
}

}  // namespace vosk_description

CharacterDescription voskDescription() {
    using namespace vosk_description;
    CharacterDescription d;
    d.stem = "vosk";
    d.art = fighterArt;
    for (auto part : {chains(), specials(), airMoves()})
        d.animations.insert(d.animations.end(), part.begin(), part.end());
    return d;
}

CharacterDescription voskColourDescription(int colour) {
    CharacterDescription d = voskDescription();
    d.stem = "vosk" + std::to_string(colour + 1) + "P";
    d.palettes = {fighterPalette(colour)};
    return d;
}
