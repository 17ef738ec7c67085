// The foot soldiers' sample art as kit descriptions: soldier in green, o_soldier in ochre and
// s_soldier in teal, each with a second colour set, a spear and a round helmet, posed for the
// heavy stroke, the power-up (66 frames: rings to frame 59), the air strike, o_soldier's slide
// and dash and s_soldier's lunge (moving for 27 frames by A, 19 by B) and lunge chain.
#include "tools/samplegen/character_kit.h"

namespace foot_soldier_description {

using P = Pose;

std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {26, 24, 22, 255},    {222, 186, 150, 255}, cloth, shade,
            trim,         {190, 196, 204, 255}, {18, 18, 18, 255}};
}

// The moves every foot soldier has.
std::vector<CharacterAnimation> common() {
    return {
        kitSwing(2210, {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 10}}, 16),
        kitStill(2810, {{P::Crouch, 20}, {P::Appeal, 40}, {P::Stand, 6}}, false),
        kitSwing(4110, {{P::Apex, 4}, {P::AirSlash, 12}, {P::Fall, 8}}, 18),
    };
}

CharacterDescription footSoldier(const char* stem, std::vector<std::vector<Rgba>> palettes) {
    CharacterDescription d;
    d.stem = stem;
    d.body.weaponLength = 26;
    d.body.headRadius = 8.5f;
    d.palettes = std::move(palettes);
    d.animations = common();
    d.reach = 1.44f;
    d.attackAttribute = 1;
    return d;
}

void add(CharacterDescription& d, std::vector<CharacterAnimation> more) {
    for (CharacterAnimation& a : more) d.animations.push_back(std::move(a));
}

}  // namespace foot_soldier_description

CharacterDescription footSoldierDescription() {
    using namespace foot_soldier_description;
    return footSoldier("soldier",
                       {palette({70, 110, 62, 255}, {44, 74, 40, 255}, {200, 180, 110, 255}),
                        palette({120, 60, 52, 255}, {82, 38, 34, 255}, {200, 180, 110, 255})});
}

CharacterDescription oSoldierDescription() {
    using namespace foot_soldier_description;
    CharacterDescription d = footSoldier(
        "o_soldier", {palette({170, 128, 50, 255}, {120, 86, 30, 255}, {90, 60, 40, 255}),
                      palette({80, 80, 150, 255}, {50, 50, 104, 255}, {90, 60, 40, 255})});
    add(d, {
               kitStill(3510, {{P::Crouch, 12}}, false),
               kitSwing(3520, {{P::Run1, 4}, {P::Thrust, 10}, {P::FollowThrough, 8}}, 18),
               kitStill(3610, {{P::Crouch, 6}, {P::Kneel, 8}}, false),
               kitSwing(3620, {{P::Run2, 4}, {P::Thrust, 14}, {P::FollowThrough, 10}}, 24),
           });
    return d;
}

CharacterDescription sSoldierDescription() {
    using namespace foot_soldier_description;
    CharacterDescription d = footSoldier(
        "s_soldier", {palette({46, 120, 124, 255}, {28, 80, 84, 255}, {220, 220, 220, 255}),
                      palette({130, 50, 110, 255}, {88, 30, 74, 255}, {220, 220, 220, 255})});
    add(d, {
               kitStill(3510, {{P::Crouch, 12}}, false),
               kitStill(3520, {{P::Walk4, 12}}, false),
               kitStill(3530, {{P::WindUp, 10}}, false),
               kitSwing(3540, {{P::Run2, 4}, {P::Thrust, 10}, {P::FollowThrough, 8}}, 18),
               kitSwing(3610, {{P::Run1, 4}, {P::Thrust, 26}, {P::FollowThrough, 8}}, 34),
               kitSwing(3620, {{P::Run1, 4}, {P::Thrust, 18}, {P::FollowThrough, 8}}, 26),
           });
    return d;
}
