// The ghost's sample art as a kit description: a pale, hunched wraith with long arms and short,
// trailing legs, in a misty blue and a sickly green, posed for its flare, its flame call and its
// held beam. The flame call runs 80 frames (the flame at frame 67); the beam loops, since the
// ghost's code ends it.
#include "tools/samplegen/character_kit.h"

namespace ghost_description {

using P = Pose;

std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {30, 34, 52, 255},    {214, 222, 236, 255}, cloth, shade,
            trim,         {150, 200, 255, 255}, {250, 60, 60, 255}};
}

}  // namespace ghost_description

CharacterDescription ghostDescription() {
    using namespace ghost_description;
    CharacterDescription d;
    d.stem = "ghost";
    d.plan = BodyPlan::HunchedBiped;
    d.body.headRadius = 10;
    d.body.legLength = 12;
    d.body.armLength = 28;
    d.body.limbWidth = 3.5f;
    d.palettes = {palette({150, 170, 210, 255}, {100, 116, 160, 255}, {220, 236, 255, 255}),
                  palette({150, 200, 150, 255}, {96, 140, 100, 255}, {220, 250, 210, 255})};
    d.animations = {
        kitMove(2210, {{P::WindUp, 12}}),
        kitMove(2220, {{P::Thrust, 14}}),
        kitMove(2230, {{P::FollowThrough, 10}}),
        kitMove(2510, {{P::Crouch, 12}}),
        kitMove(2520, {{P::Rise, 10}}),
        kitMove(2530, {{P::Appeal, 70}, {P::Thrust, 10}}),
        kitMove(2540, {{P::FollowThrough, 10}}),
        kitMove(2820, {{P::Thrust, 8}, {P::Appeal, 8}}, true),
        kitMove(2830, {{P::FollowThrough, 12}}),
    };
    d.bodyHeight = 1.6f;
    d.reach = 1.2f;
    return d;
}
