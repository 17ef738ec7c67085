// The knight family's sample art as kit descriptions: one set of animations for every id the
// family's action code names, drawn for four knights of their own build and colours: dknight
// broad in black and crimson with a long sword, dknight2 slender in blue and silver with a
// longer blade, the guardian a hulking, stooped figure in stone grey and moss, and the king stout
// and large-headed in purple and gold. Attack boxes sit on each swing's striking pose, windows open
// where the chains go on, and the frame counts leave room for every frame the code keys to (the
// lunge's frames past 26, the dash's frames 10 to 16 and the remote slash on 16, the guardian's
// power-up on 35, the king's advance on frames 10 to 50). The leap's crouch keeps its windows shut
// and its rise opens them only once off the ground, so the ground command cannot forget the leaps.
#include "tools/samplegen/character_kit.h"

namespace knight_description {

using P = Pose;

// A chain attack: wind-up, strike, follow-through; the windows open with the follow-through.
CharacterAnimation cut(std::uint16_t id, Pose strike, std::uint16_t windUp = 5,
                       std::uint16_t hit = 6) {
    return kitSwing(id, {{P::WindUp, windUp}, {strike, hit}, {P::FollowThrough, 12}},
                    std::uint16_t(windUp + hit));
}

// The charge hold loops for as long as A is held.
CharacterAnimation charging() {
    CharacterAnimation a = kitStill(2220, {{P::Guard, 6}, {P::Appeal, 6}}, false);
    a.loop = true;
    return a;
}

std::vector<CharacterAnimation> chains() {
    return {
        cut(2010, P::Slash), kitRecovery(2020),           cut(2030, P::Thrust),
        kitRecovery(2040),   cut(2050, P::Slash),         kitRecovery(2060),
        cut(2070, P::Spin),  kitRecovery(2080),           cut(2090, P::Thrust),
        kitRecovery(2100),   cut(2110, P::Spin, 6, 8),    cut(2410, P::Slash),
        kitRecovery(2420),   cut(2430, P::Thrust),        kitRecovery(2440),
        cut(2450, P::Spin),  kitRecovery(2460),           cut(2470, P::Slash),
        kitRecovery(2480),   cut(2490, P::Thrust, 6, 10),
    };
}

// The dash windup lasts dashWindup frames (the king advances on frames 10 to 50 of his).
std::vector<CharacterAnimation> groundMoves(std::uint16_t dashWindup) {
    return {
        kitSwing(2310, {{P::WindUp, 4}, {P::Thrust, 8}, {P::FollowThrough, 6}}, 12),
        kitSwing(2320, {{P::WindUp, 4}, {P::Slash, 6}, {P::FollowThrough, 6}}, 10),
        kitStill(2330, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitStill(2210, {{P::Crouch, 6}, {P::Guard, 10}}, false),
        charging(),
        kitSwing(2230, {{P::WindUp, 3}, {P::Thrust, 8}, {P::FollowThrough, 6}}, 11),
        kitStill(2240, {{P::FollowThrough, 10}}, false),
        kitStill(2250, {{P::Stand, 8}}),
        kitStill(2510, {{P::Appeal, 30}}, false),
        kitStill(2520, {{P::Appeal, 12}, {P::Guard, 8}}, false),
        kitStill(2530, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(3410, {{P::WindUp, 4}, {P::Thrust, 22}, {P::FollowThrough, 8}}, 30),
        kitStill(3510,
                 {{P::Crouch, std::uint16_t(dashWindup / 2)},
                  {P::Run1, std::uint16_t(dashWindup - dashWindup / 2)}},
                 false),
        kitSwing(3520, {{P::Run2, 10}, {P::Thrust, 8}, {P::FollowThrough, 6}}, 20),
        kitStill(3530, {{P::FollowThrough, 8}, {P::Stand, 8}}),
    };
}

std::vector<CharacterAnimation> leapAndAirMoves() {
    return {
        kitStill(3610, {{P::Crouch, 12}}, false),
        kitStill(3620, {{P::Rise, 10}}, true, 2),
        kitStill(3630, {{P::Apex, 10}, {P::Fall, 30}}),
        kitSwing(4010, {{P::Apex, 3}, {P::AirSlash, 10}, {P::Fall, 10}}, 13),
        kitSwing(4110, {{P::Apex, 3}, {P::AirSlash, 10}, {P::Fall, 10}}, 13),
        kitStill(4120, {{P::Fall, 14}}),
        kitSwing(4130, {{P::Apex, 3}, {P::Spin, 10}, {P::Fall, 10}}, 13),
        kitSwing(4410, {{P::Apex, 4}, {P::Thrust, 30}}, 34),
        kitSwing(4510, {{P::Apex, 6}, {P::AirSlash, 10}, {P::Fall, 6}}, 16),
        kitStill(4520, {{P::Fall, 10}}),
        kitStill(4530, {{P::Fall, 12}}),
    };
}

std::vector<CharacterAnimation> knightAnimations(std::uint16_t dashWindup) {
    std::vector<CharacterAnimation> all;
    for (auto part : {chains(), groundMoves(dashWindup), leapAndAirMoves()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The slots: clear, ink, helm and hands, armour, its shade, trim, blade, eye slit.
std::vector<Rgba> palette(Rgba helm, Rgba armour, Rgba shade, Rgba trim, Rgba blade, Rgba eye) {
    return {{0, 0, 0, 0}, {16, 14, 20, 255}, helm, armour, shade, trim, blade, eye};
}

CharacterDescription knight(const char* stem, Proportions body, float halfWidth, float height) {
    CharacterDescription d;
    d.stem = stem;
    d.body = body;
    d.bodyHalfWidth = halfWidth;
    d.bodyHeight = height;
    d.reach = 1.6f;
    d.attackHeight = 1.1f;
    d.attackAttribute = 1;
    d.animations = knightAnimations(20);
    return d;
}

}  // namespace knight_description

CharacterDescription dknightDescription() {
    using namespace knight_description;
    CharacterDescription d = knight("dknight", {8, 26, 19, 24, 21, 5, 24}, 0.5f, 2.0f);
    d.palettes = {palette({70, 70, 80, 255}, {36, 32, 40, 255}, {20, 18, 24, 255},
                          {170, 30, 40, 255}, {200, 200, 210, 255}, {240, 60, 40, 255}),
                  palette({90, 80, 70, 255}, {60, 40, 30, 255}, {36, 24, 18, 255},
                          {200, 150, 40, 255}, {210, 210, 200, 255}, {250, 200, 60, 255})};
    return d;
}

CharacterDescription dknight2Description() {
    using namespace knight_description;
    CharacterDescription d = knight("dknight2", {7, 24, 14, 26, 21, 4, 30}, 0.45f, 2.0f);
    d.palettes = {palette({190, 200, 215, 255}, {40, 80, 170, 255}, {24, 50, 110, 255},
                          {220, 220, 235, 255}, {170, 210, 255, 255}, {60, 200, 255, 255}),
                  palette({200, 190, 180, 255}, {40, 120, 90, 255}, {24, 80, 60, 255},
                          {230, 220, 200, 255}, {200, 240, 220, 255}, {90, 255, 170, 255})};
    return d;
}

CharacterDescription guardianDescription() {
    using namespace knight_description;
    CharacterDescription d = knight("guardian", {9, 29, 24, 22, 24, 7, 28}, 0.6f, 2.4f);
    d.plan = BodyPlan::HunchedBiped;
    d.palettes = {palette({130, 130, 120, 255}, {100, 104, 96, 255}, {66, 70, 62, 255},
                          {80, 130, 60, 255}, {180, 180, 170, 255}, {120, 255, 140, 255})};
    d.animations.push_back(
        kitStill(2610, {{P::Crouch, 10}, {P::Guard, 20}, {P::Appeal, 14}}, false));
    return d;
}

CharacterDescription kingDescription() {
    using namespace knight_description;
    CharacterDescription d = knight("king", {10, 24, 22, 19, 19, 5, 20}, 0.5f, 1.9f);
    d.palettes = {palette({226, 196, 80, 255}, {96, 40, 120, 255}, {64, 24, 84, 255},
                          {240, 210, 90, 255}, {220, 220, 230, 255}, {30, 20, 30, 255})};
    d.animations = knightAnimations(54);
    return d;
}
