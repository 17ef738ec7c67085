// The stone giant's sample art as a kit description: a tall, broad figure of grey stone with a
// mossy loincloth, posed for its blows, stomp, tower, lunge and the long advance (80 frames, as
// its aimed advance expects), every animation long enough for the frames its actions key to.
#include "tools/samplegen/character_kit.h"

namespace giant_b_description {

using P = Pose;

std::vector<Rgba> palette(Rgba skin, Rgba cloth, Rgba shade) {
    return {{0, 0, 0, 0},      {30, 30, 34, 255},   skin, cloth, shade, {120, 110, 90, 255},
            {80, 80, 84, 255}, {120, 220, 255, 255}};
}

}  // namespace giant_b_description

CharacterDescription giantBDescription() {
    using namespace giant_b_description;
    CharacterDescription d;
    d.stem = "giant_b";
    d.body = {12, 34, 30, 34, 30, 8, 0, 0, 0};
    d.palettes = {palette({140, 140, 136, 255}, {70, 100, 60, 255}, {46, 70, 40, 255}),
                  palette({150, 120, 100, 255}, {100, 70, 50, 255}, {70, 48, 34, 255})};
    d.animations = {
        kitStrike(2010, {{P::WindUp, 8}, {P::Slash, 8}, {P::FollowThrough, 10}}),
        kitStrike(2210, {{P::WindUp, 10}, {P::Thrust, 8}, {P::FollowThrough, 10}}),
        kitStrike(2310, {{P::WindUp, 8}, {P::Slash, 8}, {P::FollowThrough, 10}}),
        kitStrike(2410, {{P::Crouch, 10}, {P::Slash, 8}, {P::Kneel, 10}}),
        kitMove(2510, {{P::WindUp, 16}, {P::Crouch, 8}}),
        kitMove(2520, {{P::Kneel, 30}}),
        kitMove(2530, {{P::Rise, 8}, {P::Stand, 8}}),
        kitStrike(2610, {{P::Crouch, 20}, {P::Walk1, 20}, {P::Run1, 20}, {P::Run2, 20}}),
        kitStrike(2620, {{P::Thrust, 10}, {P::FollowThrough, 6}}),
        kitMove(2630, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitMove(3410, {{P::Hop, 20}, {P::Kneel, 22}, {P::Kneel, 22}, {P::Stand, 8}}),
        kitStrike(3510, {{P::WindUp, 8}, {P::Thrust, 10}, {P::FollowThrough, 6}}),
        kitStrike(3520, {{P::Spin, 6}, {P::Slash, 10}}),
        kitStrike(3530, {{P::WindUp, 6}, {P::Slash, 8}, {P::FollowThrough, 8}}),
        kitMove(3540, {{P::FollowThrough, 12}, {P::Stand, 8}}),
        kitStrike(4010, {{P::Apex, 6}, {P::AirSlash, 16}}),
        kitStrike(4110, {{P::Apex, 6}, {P::AirSlash, 14}, {P::Fall, 10}}),
    };
    d.bodyHalfWidth = 0.8f;
    d.bodyHeight = 3.2f;
    d.reach = 1.8f;
    return d;
}
