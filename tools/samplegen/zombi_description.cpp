// The zombie's sample art as a kit description: a hunched, grey-green shambler in torn clothes.
// The hop spits at frame 22 (30 frames), the back hop slides to frame 29 (32 frames) and the roar
// rings to step 44 (50 frames).
#include "tools/samplegen/character_kit.h"

namespace zombi_description {

using P = Pose;

std::vector<Rgba> palette(Rgba skin, Rgba cloth, Rgba shade) {
    return {{0, 0, 0, 0},       {26, 30, 24, 255},  skin, cloth, shade, {100, 90, 70, 255},
            {90, 100, 80, 255}, {240, 220, 60, 255}};
}

}  // namespace zombi_description

CharacterDescription zombiDescription() {
    using namespace zombi_description;
    CharacterDescription d;
    d.stem = "zombi";
    d.plan = BodyPlan::HunchedBiped;
    d.body.armLength = 26;
    d.palettes = {palette({140, 160, 120, 255}, {90, 80, 110, 255}, {60, 54, 76, 255}),
                  palette({170, 150, 130, 255}, {110, 70, 60, 255}, {76, 48, 40, 255})};
    d.animations = {
        kitStrike(2010, {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 10}}),
        kitMove(2020, {{P::FollowThrough, 10}, {P::Stand, 6}}),
        kitStrike(2030, {{P::WindUp, 4}, {P::Slash, 8}, {P::FollowThrough, 10}}),
        kitMove(2210, {{P::Crouch, 10}}),
        kitMove(2220, {{P::Hop, 30}}),
        kitMove(2230, {{P::Crouch, 8}}),
        kitMove(2310, {{P::Appeal, 50}}),
        kitMove(2510, {{P::Crouch, 12}}),
        kitStrike(2520, {{P::Rise, 4}, {P::Slash, 8}, {P::Apex, 8}}),
        kitMove(2610, {{P::Crouch, 10}}),
        kitMove(2620, {{P::Hop, 32}}),
        kitStrike(4010, {{P::Apex, 4}, {P::AirSlash, 16}}),
        kitStrike(4110, {{P::Apex, 2}, {P::Spin, 18}}),
    };
    d.reach = 1.3f;
    return d;
}
