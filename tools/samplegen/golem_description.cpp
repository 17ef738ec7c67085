// The golem's sample art as a kit description: a hunched block of stone with heavy arms and short
// legs, in granite grey and mossy sandstone, posed for every animation its action code names.
// The roll runs 60 frames (it moves from frame 16), the stomp's ring comes on frame 18, the
// explosion on frame 2, the burst's flare sprite on action frame 37 and its last flare on 55.
#include "tools/samplegen/character_kit.h"

namespace golem_description {

using P = Pose;

// A swing whose striking step carries the attack box, with its windows shut: the recoveries open
// them.
CharacterAnimation strike(std::uint16_t id, std::vector<AnimStep> steps) {
    CharacterAnimation a = kitStill(id, std::move(steps), false);
    a.attack = true;
    return a;
}

CharacterAnimation recovery(std::uint16_t id) {
    return kitStill(id, {{P::FollowThrough, 10}, {P::Stand, 10}}, true, 10);
}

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
        strike(2010, {{P::WindUp, 8}, {P::Slash, 8}, {P::FollowThrough, 6}}),
        recovery(2020),
        strike(2030, {{P::Crouch, 16}, {P::Spin, 44}}),
        recovery(2040),
        strike(2210, {{P::WindUp, 8}, {P::Thrust, 8}, {P::FollowThrough, 4}}),
        kitStill(2220, {{P::Thrust, 15}, {P::Appeal, 15}}, false),
        recovery(2230),
        strike(2310, {{P::WindUp, 6}, {P::Thrust, 10}, {P::FollowThrough, 4}}),
        recovery(2320),
        strike(2410, {{P::Hop, 10}, {P::Slash, 8}, {P::Crouch, 12}}),
        kitStill(2510, {{P::WindUp, 14}}, false),
        kitStill(2520, {{P::Thrust, 20}}, false),
        recovery(2530),
        kitStill(2810, {{P::Crouch, 20}, {P::Appeal, 22}}, false),
        kitStill(2820, {{P::Appeal, 60}}, false),
        recovery(2830),
        strike(3410, {{P::WindUp, 8}, {P::Thrust, 10}, {P::FollowThrough, 8}}),
        strike(4010, {{P::Apex, 3}, {P::AirSlash, 10}, {P::Fall, 4}}),
        kitStill(4020, {{P::Apex, 12}}, false),
        kitStill(4030, {{P::Fall, 12}}, false),
        strike(4110, {{P::Apex, 4}, {P::AirSlash, 10}, {P::Fall, 8}}),
    };
    d.bodyHalfWidth = 0.65f;
    d.bodyHeight = 2.6f;
    d.reach = 1.5f;
    d.attackHeight = 1.2f;
    return d;
}
