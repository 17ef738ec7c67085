// The neko's sample animations as a kit description: a small, big-headed biped with pointed ears
// and a tail, bare-handed, in three colour variants, posed for every animation her combos, slide,
// uppercut, dash, hop, throw and dives name. The attack boxes sit on each strike (the combo's
// latching steps 2011, 2031 and 2050 among them), and the frame counts leave room for every frame
// her action code keys to: the slide's decay from frame 9, the uppercut's lunge from frame 11 and
// its rise to action frame 12, the dash's wall frames 2 to 4 and the flashes on frame 1. The dives
// loop until they land.
#include "tools/samplegen/character_kit.h"

namespace neko_description {

using P = Pose;

CharacterAnimation dive(std::uint16_t id, Pose pose, bool attack) {
    CharacterAnimation a{id, {{pose, 12}}};
    a.loop = true;
    a.attack = attack;
    return a;
}

std::vector<CharacterAnimation> combo() {
    return {
        kitSwing(2010, {{P::WindUp, 4}, {P::Thrust, 5}, {P::FollowThrough, 5}}, 12),
        kitSwing(2011, {{P::WindUp, 3}, {P::Slash, 6}, {P::FollowThrough, 7}}, 14),
        kitStill(2020, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2030, {{P::WindUp, 3}, {P::Thrust, 5}, {P::FollowThrough, 6}}, 12),
        kitSwing(2031, {{P::WindUp, 3}, {P::Slash, 6}, {P::FollowThrough, 7}}, 14),
        kitStill(2040, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2050, {{P::WindUp, 4}, {P::Spin, 8}, {P::FollowThrough, 6}}, 16),
        kitStill(2060, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(2070, {{P::Crouch, 4}, {P::Thrust, 8}}, 12),
        kitSwing(2071, {{P::Run1, 2}, {P::Thrust, 10}}, 12),
        kitStill(2080, {{P::FollowThrough, 10}, {P::Stand, 8}}),
    };
}

std::vector<CharacterAnimation> specials() {
    return {
        kitSwing(2410, {{P::Crouch, 4}, {P::Kneel, 16}}, 20),
        kitStill(2420, {{P::Kneel, 12}}, false),
        kitStill(2430, {{P::Crouch, 6}, {P::Stand, 6}}),
        kitSwing(2210, {{P::Crouch, 6}, {P::Thrust, 12}}, 18),
        kitSwing(2220, {{P::Rise, 4}, {P::AirSlash, 14}}, 18),
        kitStill(2230, {{P::Apex, 8}, {P::Fall, 12}}),
        kitStill(2610, {{P::Crouch, 8}}, false),
        kitSwing(2620, {{P::Run1, 2}, {P::Thrust, 5}}, 7),
        kitStill(2630, {{P::FollowThrough, 8}, {P::Stand, 4}}),
        kitStill(3410, {{P::Crouch, 8}}, false),
        kitStill(3420, {{P::Hop, 10}, {P::Apex, 8}, {P::Fall, 6}}, false),
        kitStill(3430, {{P::Crouch, 10}, {P::Stand, 4}}, false),
        kitStill(3510, {{P::WindUp, 12}, {P::Appeal, 8}}, false),
        kitStill(3520, {{P::FollowThrough, 10}, {P::Stand, 6}}),
    };
}

std::vector<CharacterAnimation> airMoves() {
    return {
        kitSwing(4010, {{P::Apex, 3}, {P::AirSlash, 7}, {P::Fall, 4}}, 10),
        kitStill(4020, {{P::Fall, 10}}),
        kitSwing(4030, {{P::Apex, 3}, {P::Spin, 7}, {P::Fall, 4}}, 10),
        kitSwing(4040, {{P::Apex, 3}, {P::AirSlash, 9}, {P::Fall, 4}}, 16),
        kitStill(4110, {{P::Apex, 8}}, false),
        kitStill(4120, {{P::Spin, 8}}, false),
        dive(4130, P::AirSlash, true),
        kitStill(4140, {{P::Crouch, 10}, {P::Stand, 4}}),
        kitStill(4410, {{P::Apex, 8}}, false),
        dive(4420, P::Thrust, true),
        kitStill(4430, {{P::Spin, 6}}, false),
        kitStill(4440, {{P::Rise, 12}}, false),
        kitStill(4450, {{P::Fall, 10}, {P::Crouch, 6}}),
    };
}

std::vector<Rgba> palette(Rgba fur, Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0},         {30, 22, 26, 255}, fur, cloth, shade, trim,
            {176, 180, 192, 255}, {40, 150, 60, 255}};
}

}  // namespace neko_description

CharacterDescription nekoDescription() {
    using namespace neko_description;
    CharacterDescription d;
    d.stem = "neko";
    d.body = {11.5f, 20, 15, 21, 19, 4.0f, 0, 6.5f, 22};
    d.palettes = {
        palette({238, 206, 160, 255}, {230, 120, 40, 255}, {150, 70, 20, 255},
                {250, 240, 220, 255}),
        palette({120, 110, 110, 255}, {60, 90, 170, 255}, {34, 52, 110, 255}, {220, 220, 240, 255}),
        palette({250, 250, 245, 255}, {200, 60, 120, 255}, {130, 30, 80, 255}, {255, 210, 90, 255}),
    };
    for (auto part : {combo(), specials(), airMoves()})
        d.animations.insert(d.animations.end(), part.begin(), part.end());
    d.bodyHalfWidth = 0.35f;
    d.bodyHeight = 1.5f;
    d.reach = 1.2f;
    d.attackHeight = 0.8f;
    return d;
}
