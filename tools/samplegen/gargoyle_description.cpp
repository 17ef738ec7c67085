// The gargoyle, the camera-target type's sample art, as a kit description: a hunched stone beast
// with pointed ears and a tail, in granite and in moss, posed for the melee set it shares with the
// ogre, the undead and the trolls (thrusts, a sweep, a two-step swing, the three-step smash and
// the dive with its landing).
#include "tools/samplegen/character_kit.h"

namespace gargoyle_description {

using P = Pose;

std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {26, 26, 26, 255}, {150, 146, 138, 255}, cloth, shade,
            trim,         {90, 90, 96, 255}, {240, 200, 40, 255}};
}

}  // namespace gargoyle_description

CharacterDescription gargoyleDescription() {
    using namespace gargoyle_description;
    CharacterDescription d;
    d.stem = "gargoyle";
    d.plan = BodyPlan::HunchedBiped;
    d.body.earLength = 8;
    d.body.tailLength = 16;
    d.body.torsoWidth = 20;
    d.palettes = {palette({120, 118, 112, 255}, {84, 82, 78, 255}, {170, 160, 140, 255}),
                  palette({92, 118, 84, 255}, {62, 84, 56, 255}, {150, 170, 120, 255})};
    d.animations = {
        kitStrike(2210, {{P::WindUp, 6}, {P::Thrust, 6}, {P::FollowThrough, 10}}),
        kitStrike(2310, {{P::Crouch, 4}, {P::Thrust, 8}, {P::FollowThrough, 8}}),
        kitStrike(2410, {{P::Crouch, 6}, {P::Slash, 8}, {P::Kneel, 10}}),
        kitStrike(2510, {{P::WindUp, 8}, {P::Slash, 8}, {P::FollowThrough, 6}}),
        kitStrike(2520, {{P::WindUp, 4}, {P::Spin, 8}, {P::FollowThrough, 8}}),
        kitStrike(2610, {{P::Crouch, 6}, {P::Thrust, 10}, {P::Kneel, 8}}),
        kitStrike(3410, {{P::WindUp, 10}, {P::Slash, 8}}),
        kitStrike(3420, {{P::WindUp, 4}, {P::Thrust, 8}}),
        kitStrike(3430, {{P::Spin, 10}, {P::FollowThrough, 10}}),
        kitStrike(4020, {{P::Crouch, 6}, {P::Slash, 8}, {P::Stand, 6}}),
        kitMove(4110, {{P::Rise, 12}}),
        kitStrike(4120, {{P::Apex, 4}, {P::AirSlash, 12}}),
        kitMove(4130, {{P::Kneel, 10}, {P::Stand, 6}}),
    };
    d.reach = 1.44f;
    return d;
}
