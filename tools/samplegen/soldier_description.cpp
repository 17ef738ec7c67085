// The soldiers' sample art as kit descriptions: four foot soldiers with a short sword, each in
// colours of its own (the rank soldier in blue, the large one in iron grey, the conscript in
// brown, the captain in crimson), posed for the aimed jab, the power-up, the lunges, the air
// swing and the captain's charge. The power-up runs 66 frames (rings to frame 59); the lunges
// last past their ten moving frames; the charge loops, since its code ends it at frame 150.
#include "tools/samplegen/character_kit.h"

namespace soldier_description {

using P = Pose;

std::vector<CharacterAnimation> soldierAnimations() {
    return {
        kitStrike(2210, {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 10}}),
        kitMove(2810, {{P::Crouch, 20}, {P::Appeal, 40}, {P::Stand, 6}}),
        kitMove(3510, {{P::Crouch, 10}}),
        kitStrike(3520, {{P::Run1, 4}, {P::Thrust, 10}, {P::FollowThrough, 8}}),
        kitMove(3530, {{P::WindUp, 10}}),
        kitStrike(3540, {{P::Run2, 4}, {P::Thrust, 10}, {P::FollowThrough, 8}}),
        kitMove(3610, {{P::Crouch, 10}, {P::Kneel, 10}}, true),
        kitStrike(3620, {{P::Appeal, 4}, {P::Spin, 12}, {P::FollowThrough, 10}}),
        kitMove(3630, {{P::Stand, 12}}),
        kitStrike(4110, {{P::Apex, 4}, {P::AirSlash, 12}, {P::Fall, 8}}),
    };
}

std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {22, 22, 30, 255},    {220, 184, 150, 255}, cloth, shade,
            trim,         {196, 204, 214, 255}, {20, 20, 20, 255}};
}

CharacterDescription soldier(const char* stem, Rgba cloth, Rgba shade, Rgba trim) {
    CharacterDescription d;
    d.stem = stem;
    d.body.weaponLength = 18;
    d.body.torsoWidth = 19;
    d.palettes = {palette(cloth, shade, trim)};
    d.animations = soldierAnimations();
    d.reach = 1.44f;
    d.attackAttribute = 1;
    return d;
}

}  // namespace soldier_description

CharacterDescription soldierDescription() {
    using namespace soldier_description;
    return soldier("e_soldier", {58, 84, 150, 255}, {36, 54, 100, 255}, {210, 190, 90, 255});
}

CharacterDescription soldierHDescription() {
    using namespace soldier_description;
    CharacterDescription d =
        soldier("e_soldier_h", {110, 114, 124, 255}, {72, 76, 86, 255}, {180, 60, 50, 255});
    d.body.torsoWidth = 22;
    d.body.weaponLength = 24;
    return d;
}

CharacterDescription soldierZakoDescription() {
    using namespace soldier_description;
    CharacterDescription d =
        soldier("e_soldier_zako", {132, 100, 62, 255}, {90, 66, 40, 255}, {170, 170, 150, 255});
    d.body.headRadius = 8;
    return d;
}

CharacterDescription soldierBDescription() {
    using namespace soldier_description;
    return soldier("e_soldier_b", {160, 36, 44, 255}, {106, 22, 30, 255}, {236, 206, 96, 255});
}
