// The kobold's sample art as a kit description: a small, dog-eared biped with a tail and a short
// sling, in a rust brown and a slate grey. Its bomb throws reach frame 39 and its bomb setting
// runs 110 frames, past the frame (100) its code steps back on.
#include "tools/samplegen/character_kit.h"

namespace kobold_description {

using P = Pose;

CharacterAnimation throwing(std::uint16_t id, Pose lead) {
    return kitStill(id, {{lead, 30}, {P::Thrust, 10}, {P::FollowThrough, 10}}, true, 44);
}

std::vector<Rgba> palette(Rgba fur, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {24, 18, 14, 255},   {200, 160, 120, 255}, fur, shade,
            trim,         {150, 120, 80, 255}, {240, 220, 60, 255}};
}

}  // namespace kobold_description

CharacterDescription koboldDescription() {
    using namespace kobold_description;
    CharacterDescription d;
    d.stem = "kobold";
    d.body.headRadius = 8;
    d.body.torsoHeight = 18;
    d.body.torsoWidth = 14;
    d.body.legLength = 18;
    d.body.armLength = 16;
    d.body.weaponLength = 10;  // the sling
    d.body.earLength = 8;
    d.body.tailLength = 12;
    d.palettes = {palette({150, 84, 44, 255}, {100, 54, 28, 255}, {90, 140, 60, 255}),
                  palette({110, 116, 126, 255}, {70, 74, 84, 255}, {180, 60, 50, 255})};
    d.animations = {
        kitStill(2010, {{P::WindUp, 12}}, false),
        kitStill(2011, {{P::WindUp, 8}, {P::Breathe, 8}}, false),
        kitStill(2012, {{P::Thrust, 8}, {P::Slash, 8}}, false),
        kitStill(2020, {{P::FollowThrough, 12}}),
        throwing(2210, P::Crouch),
        throwing(2310, P::WindUp),
        throwing(2410, P::Kneel),
        kitStill(2610, {{P::Kneel, 10}, {P::Crouch, 14}}, false),
        kitStill(3410, {{P::Kneel, 24}}, false),
        kitStill(3420, {{P::Kneel, 60}, {P::Crouch, 50}}, false),
        kitStill(3430, {{P::Rise, 16}}),
        kitSwing(4010, {{P::Apex, 3}, {P::AirSlash, 8}, {P::Fall, 8}}, 11),
    };
    d.bodyHalfWidth = 0.35f;
    d.bodyHeight = 1.3f;
    d.reach = 1.1f;
    return d;
}
