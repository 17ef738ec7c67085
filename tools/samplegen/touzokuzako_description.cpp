// The bandit henchmen's sample art as kit descriptions: two lean knife fighters with pointed
// hoods (touzokuzako1 in dusty red, touzokuzako2 in slate), each with a second colour set, posed
// for the strike, the power-up, the hop (wind-up, rise, fall, landing), the air dive and
// touzokuzako1's slide.
#include "tools/samplegen/character_kit.h"

namespace touzokuzako_description {

using P = Pose;

std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {20, 18, 20, 255},    {206, 170, 136, 255}, cloth, shade,
            trim,         {210, 214, 220, 255}, {16, 16, 16, 255}};
}

CharacterDescription henchman(const char* stem, std::vector<std::vector<Rgba>> palettes) {
    CharacterDescription d;
    d.stem = stem;
    d.body.torsoWidth = 16;
    d.body.weaponLength = 12;
    d.body.earLength = 6;
    d.palettes = std::move(palettes);
    d.animations = {
        kitSwing(2210, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 9}}, 14),
        kitStill(2810, {{P::Crouch, 20}, {P::Appeal, 40}, {P::Stand, 6}}, false),
        kitStill(3510, {{P::Crouch, 10}}, false),
        kitSwing(3520, {{P::Hop, 4}, {P::AirSlash, 10}}, 12),
        kitStill(3530, {{P::Fall, 10}}, false, 0),
        kitStill(3540, {{P::Crouch, 10}}, true, 6),
        kitSwing(4110, {{P::Apex, 4}, {P::AirSlash, 12}, {P::Fall, 8}}, 18),
        kitSwing(4510, {{P::Apex, 4}, {P::Thrust, 20}}, 30),
        kitStill(4520, {{P::Kneel, 12}}, true, 8),
    };
    d.reach = 1.44f;
    d.attackAttribute = 1;
    return d;
}

}  // namespace touzokuzako_description

CharacterDescription touzokuzako1Description() {
    using namespace touzokuzako_description;
    CharacterDescription d = henchman(
        "touzokuzako1", {palette({150, 60, 50, 255}, {100, 38, 32, 255}, {60, 50, 40, 255}),
                         palette({60, 70, 130, 255}, {38, 46, 88, 255}, {60, 50, 40, 255})});
    for (CharacterAnimation a :
         {kitStill(3610, {{P::Crouch, 8}}, false),
          kitSwing(3620, {{P::Run1, 4}, {P::Thrust, 12}}, 14),
          kitStill(3630, {{P::Kneel, 10}}, false), kitStill(3640, {{P::Stand, 10}}, true, 4)})
        d.animations.push_back(a);
    return d;
}

CharacterDescription touzokuzako2Description() {
    using namespace touzokuzako_description;
    return henchman("touzokuzako2",
                    {palette({86, 96, 110, 255}, {56, 64, 76, 255}, {160, 40, 40, 255}),
                     palette({110, 90, 50, 255}, {74, 60, 32, 255}, {160, 40, 40, 255})});
}
