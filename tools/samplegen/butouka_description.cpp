// The brawler's sample art as a kit description: a broad, bare-handed fighter in a belted gi,
// in four colour variants, with the poses of his chains, punches, slam, uppercut, glide, orb,
// dive kick and air moves. Attack boxes sit on each blow's striking pose and the windows open
// where his chains hand over. The frame counts leave room for every frame his action code keys
// to (the jab's flash on frame 12, the slam's ring on 44, the finisher's flash on 40, the
// power-up on 120, the rush's frames 13 to 38, the orb on frame 10, the stream's 60 steps).
#include "tools/samplegen/character_kit.h"

namespace butouka_description {

using P = Pose;

std::vector<CharacterAnimation> chains() {
    return {
        kitSwing(2010, {{P::WindUp, 4}, {P::Thrust, 6}, {P::FollowThrough, 10}}, 8),
        kitStill(2020, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2030, {{P::WindUp, 4}, {P::Slash, 6}, {P::FollowThrough, 12}}, 8),
        kitSwing(2210, {{P::WindUp, 4}, {P::Thrust, 6}, {P::FollowThrough, 8}}, 12),
        kitStill(2220, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2230, {{P::WindUp, 5}, {P::Spin, 12}, {P::FollowThrough, 6}}, 16),
        kitStill(2240, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2250, {{P::WindUp, 8}, {P::Thrust, 12}, {P::FollowThrough, 22}, {P::Stand, 6}},
                 42),
    };
}

std::vector<CharacterAnimation> specials() {
    return {
        kitSwing(2310, {{P::Crouch, 4}, {P::Thrust, 12}, {P::FollowThrough, 8}}, 20),
        kitSwing(2410, {{P::WindUp, 20}, {P::Slash, 26}, {P::Kneel, 10}}, 48),
        kitSwing(2510, {{P::WindUp, 6}, {P::Thrust, 8}, {P::FollowThrough, 6}}, 16),
        kitStill(2520, {{P::FollowThrough, 12}, {P::Stand, 8}}, true, 12),
        kitSwing(2530, {{P::WindUp, 12}, {P::Thrust, 14}, {P::FollowThrough, 10}}, 30),
        kitStill(2610, {{P::Crouch, 40}, {P::Appeal, 90}, {P::Stand, 8}}, true, 126),
        kitSwing(3410, {{P::Crouch, 8}, {P::Thrust, 10}, {P::FollowThrough, 6}}, 14),
        kitSwing(3420, {{P::Rise, 4}, {P::AirSlash, 16}, {P::Apex, 6}}, 26),
        kitStill(3430, {{P::FollowThrough, 10}, {P::Stand, 6}}, true, 10),
        kitSwing(3510, {{P::WindUp, 10}, {P::Thrust, 30}, {P::FollowThrough, 8}}, 44),
        kitStill(3610, {{P::Crouch, 12}, {P::WindUp, 8}}, false),
        kitSwing(3620, {{P::Hop, 2}, {P::Thrust, 30}}, 32),
        kitStill(3630, {{P::Thrust, 10}, {P::Fall, 10}}, false),
        kitSwing(3640, {{P::WindUp, 3}, {P::Spin, 10}, {P::Fall, 8}}, 21),
        kitStill(3710, {{P::Crouch, 6}, {P::Appeal, 14}}, false),
        kitStill(3720, {{P::Thrust, 70}}, false),
        kitStill(3730, {{P::FollowThrough, 10}, {P::Stand, 8}}, true, 10),
    };
}

std::vector<CharacterAnimation> airMoves() {
    return {
        kitSwing(4010, {{P::Apex, 3}, {P::AirSlash, 8}, {P::Fall, 10}}, 8),
        kitStill(4020, {{P::Fall, 12}}),
        kitSwing(4030, {{P::Apex, 3}, {P::Spin, 8}, {P::Fall, 8}}, 19),
        kitSwing(4040, {{P::Apex, 3}, {P::AirSlash, 10}, {P::Fall, 10}}, 23),
        kitSwing(4110, {{P::Rise, 3}, {P::Appeal, 14}, {P::Fall, 10}}, 27),
        kitStill(4410, {{P::Apex, 6}, {P::Crouch, 6}}, false),
        kitSwing(4420, {{P::Fall, 1}, {P::AirSlash, 60}}, 61),
        kitStill(4430, {{P::Crouch, 10}, {P::Stand, 6}}, true, 12),
        kitStill(4440, {{P::Rise, 8}, {P::Apex, 8}, {P::Fall, 8}}, false),
        kitStill(4510, {{P::Apex, 6}, {P::WindUp, 6}}, false),
        kitSwing(4520, {{P::WindUp, 2}, {P::Thrust, 10}}, 12),
        kitSwing(4530, {{P::WindUp, 2}, {P::Thrust, 10}, {P::Fall, 8}}, 20),
        kitStill(4610, {{P::Rise, 6}, {P::Apex, 10}, {P::Fall, 8}}, false),
    };
}

std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba belt) {
    return {{0, 0, 0, 0}, {30, 22, 18, 255},  {196, 140, 96, 255}, cloth, shade,
            belt,         {120, 84, 60, 255}, {18, 18, 18, 255}};
}

}  // namespace butouka_description

CharacterDescription butoukaDescription() {
    using namespace butouka_description;
    CharacterDescription d;
    d.stem = "butouka";
    d.body = {10, 28, 26, 25, 23, 7, 0};
    d.palettes = {palette({232, 228, 216, 255}, {176, 170, 156, 255}, {28, 28, 32, 255}),
                  palette({214, 110, 36, 255}, {150, 70, 20, 255}, {40, 40, 120, 255}),
                  palette({60, 80, 150, 255}, {36, 50, 104, 255}, {220, 190, 60, 255}),
                  palette({60, 60, 64, 255}, {36, 36, 40, 255}, {190, 30, 40, 255})};
    for (auto part : {chains(), specials(), airMoves()})
        d.animations.insert(d.animations.end(), part.begin(), part.end());
    d.bodyHalfWidth = 0.5f;
    d.bodyHeight = 1.95f;
    d.reach = 1.5f;
    d.attackHeight = 1.2f;
    return d;
}
