// The golem's sample art as a kit description: a hunched block of stone with heavy arms and short
// legs, in granite grey and mossy sandstone, posed for every animation its action code names.
// The roll runs 60 frames (it moves from frame 16), the stomp's ring comes on frame 18, the
// explosion on frame 2, the burst's flare sprite on action frame 37 and its last flare on 55.
#include "tools/samplegen/character_kit.h"

namespace golem_description {

using P = Pose;

std::vector<Rgba> palette(Rgba stone, Rgba shade, Rgba moss, Rgba eye) {
    return {{0, 0, 0, 0}, {20, 20, 22, 255}, stone, stone, shade, moss, {90, 80, 70, 255}, eye};
}

}  // namespace golem_description

CharacterDescription golemDescription() {
    using namespace golem_description;
    CharacterDescription d;
    d.stem = "golem";
    d.plan = BodyPlan::HunchedBiped;
    d.body = {8, 32, 30, 18, 30, 9, 0, 0, 0};
    d.palettes = {
        palette({128, 124, 118, 255}, {84, 80, 76, 255}, {96, 130, 70, 255}, {255, 150, 40, 255}),
        palette({190, 160, 110, 255}, {140, 110, 70, 255}, {120, 150, 80, 255},
                {120, 220, 255, 255})};
    d.animations = {
        kitStrike(2010, {{P::WindUp, 8}, {P::Slash, 8}, {P::FollowThrough, 6}}),
        kitRecovery(2020, 10, 10, 10),
        kitStrike(2030, {{P::Crouch, 16}, {P::Spin, 44}}),
        kitRecovery(2040, 10, 10, 10),
        kitStrike(2210, {{P::WindUp, 8}, {P::Thrust, 8}, {P::FollowThrough, 4}}),
        kitStill(2220, {{P::Thrust, 15}, {P::Appeal, 15}}, false),
        kitRecovery(2230, 10, 10, 10),
        kitStrike(2310, {{P::WindUp, 6}, {P::Thrust, 10}, {P::FollowThrough, 4}}),
        kitRecovery(2320, 10, 10, 10),
        kitStrike(2410, {{P::Hop, 10}, {P::Slash, 8}, {P::Crouch, 12}}),
        kitStill(2510, {{P::WindUp, 14}}, false),
        kitStill(2520, {{P::Thrust, 20}}, false),
        kitRecovery(2530, 10, 10, 10),
        kitStill(2810, {{P::Crouch, 20}, {P::Appeal, 22}}, false),
        kitStill(2820, {{P::Appeal, 60}}, false),
        kitRecovery(2830, 10, 10, 10),
        kitStrike(3410, {{P::WindUp, 8}, {P::Thrust, 10}, {P::FollowThrough, 8}}),
        kitStrike(4010, {{P::Apex, 3}, {P::AirSlash, 10}, {P::Fall, 4}}),
        kitStill(4020, {{P::Apex, 12}}, false),
        kitStill(4030, {{P::Fall, 12}}, false),
        kitStrike(4110, {{P::Apex, 4}, {P::AirSlash, 10}, {P::Fall, 8}}),
    };
    d.bodyHalfWidth = 0.65f;
    d.bodyHeight = 2.6f;
    d.reach = 1.5f;
    d.attackHeight = 1.2f;
    return d;
}
