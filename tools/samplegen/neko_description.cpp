// The neko's sample animations as a kit description: a small, big-headed biped with pointed ears
// and a tail, bare-handed, in three colour variants, posed for every animation her combos, slide,
// uppercut, dash, hop, throw and dives name. The attack boxes sit on each strike (the combo's
// latching steps 2011, 2031 and 2050 among them), and the frame counts leave room for every frame
// her action code keys to: the slide's decay from frame 9, the uppercut's lunge from frame 11 and
// its rise to action frame 12, the dash's wall frames 2 to 4 and the flashes on frame 1. The dives
// loop until they land.
#include "tools/samplegen/character_kit.h"

namespace {

using P = Pose;

CharacterAnimation strike(std::uint16_t id, std::vector<AnimStep> steps, std::uint16_t permitFrom) {
    CharacterAnimation a{id, std::move(steps)};
    a.attack = true;
    a.permits = true;
    a.permitFrom = permitFrom;
    return a;
}

CharacterAnimation still(std::uint16_t id, std::vector<AnimStep> steps, bool permits = true) {
    CharacterAnimation a{id, std::move(steps)};
    a.permits = permits;
    return a;
}

CharacterAnimation dive(std::uint16_t id, Pose pose, bool attack) {
    CharacterAnimation a{id, {{pose, 12}}};
    a.loop = true;
    a.attack = attack;
    return a;
}

std::vector<CharacterAnimation> combo() {
    return {
        strike(2010, {{P::WindUp, 4}, {P::Thrust, 5}, {P::FollowThrough, 5}}, 12),
        strike(2011, {{P::WindUp, 3}, {P::Slash, 6}, {P::FollowThrough, 7}}, 14),
        still(2020, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        strike(2030, {{P::WindUp, 3}, {P::Thrust, 5}, {P::FollowThrough, 6}}, 12),
        strike(2031, {{P::WindUp, 3}, {P::Slash, 6}, {P::FollowThrough, 7}}, 14),
        still(2040, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        strike(2050, {{P::WindUp, 4}, {P::Spin, 8}, {P::FollowThrough, 6}}, 16),
        still(2060, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        strike(2070, {{P::Crouch, 4}, {P::Thrust, 8}}, 12),
        strike(2071, {{P::Run1, 2}, {P::Thrust, 10}}, 12),
        still(2080, {{P::FollowThrough, 10}, {P::Stand, 8}}),
    };
}

std::vector<CharacterAnimation> specials() {
    return {
        strike(2410, {{P::Crouch, 4}, {P::Kneel, 16}}, 20),
        still(2420, {{P::Kneel, 12}}, false),
        still(2430, {{P::Crouch, 6}, {P::Stand, 6}}),
        strike(2210, {{P::Crouch, 6}, {P::Thrust, 12}}, 18),
        strike(2220, {{P::Rise, 4}, {P::AirSlash, 14}}, 18),
        still(2230, {{P::Apex, 8}, {P::Fall, 12}}),
        still(2610, {{P::Crouch, 8}}, false),
        strike(2620, {{P::Run1, 2}, {P::Thrust, 5}}, 7),
        still(2630, {{P::FollowThrough, 8}, {P::Stand, 4}}),
        still(3410, {{P::Crouch, 8}}, false),
        still(3420, {{P::Hop, 10}, {P::Apex, 8}, {P::Fall, 6}}, false),
        still(3430, {{P::Crouch, 10}, {P::Stand, 4}}, false),
        still(3510, {{P::WindUp, 12}, {P::Appeal, 8}}, false),
        still(3520, {{P::FollowThrough, 10}, {P::Stand, 6}}),
    };
}

std::vector<CharacterAnimation> airMoves() {
    return {
        strike(4010, {{P::Apex, 3}, {P::AirSlash, 7}, {P::Fall, 4}}, 10),
        still(4020, {{P::Fall, 10}}),
        strike(4030, {{P::Apex, 3}, {P::Spin, 7}, {P::Fall, 4}}, 10),
        strike(4040, {{P::Apex, 3}, {P::AirSlash, 9}, {P::Fall, 4}}, 16),
        still(4110, {{P::Apex, 8}}, false),
        still(4120, {{P::Spin, 8}}, false),
        dive(4130, P::AirSlash, true),
        still(4140, {{P::Crouch, 10}, {P::Stand, 4}}),
        still(4410, {{P::Apex, 8}}, false),
        dive(4420, P::Thrust, true),
        still(4430, {{P::Spin, 6}}, false),
        still(4440, {{P::Rise, 12}}, false),
        still(4450, {{P::Fall, 10}, {P::Crouch, 6}}),
    };
}

std::vector<Rgba> palette(Rgba fur, Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0},         {30, 22, 26, 255}, fur, cloth, shade, trim,
            {176, 180, 192, 255}, {40, 150, 60, 255}};
}

}  // namespace

CharacterDescription nekoDescription() {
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
