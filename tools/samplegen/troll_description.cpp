// The trolls' sample art as kit descriptions: two hunched club-wielders with green hide, the big
// troll broader with a longer club. Frame counts cover what their code keys to: the rush loops
// decide after frame 14 (16 frames), the small troll's lunge moves to frame 50 and the big one's
// to 54 (60 frames), the armoured charge moves to frame 111 (118 frames), the beam's charge
// flashes at step 56 (60 frames) and the beam switches after step 29 (36 frames).
#include "tools/samplegen/character_kit.h"

namespace troll_description {

using P = Pose;

std::vector<CharacterAnimation> trollAnimations() {
    return {
        kitStrike(2010, {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 10}}),
        kitMove(2020, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitStrike(2030, {{P::WindUp, 4}, {P::Thrust, 8}, {P::FollowThrough, 10}}),
        kitMove(2040, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitStrike(2210, {{P::WindUp, 28}, {P::Thrust, 24}, {P::FollowThrough, 8}}),
        kitMove(2310, {{P::Crouch, 20}}),
        kitStrike(2320, {{P::Run1, 8}, {P::Run2, 8}}),
        kitMove(2330, {{P::Run2, 6}, {P::Stand, 8}}),
        kitStrike(2340, {{P::Run1, 8}, {P::Run2, 8}}),
        kitStrike(2510, {{P::Crouch, 16},
                         {P::WindUp, 20},
                         {P::Run1, 12},
                         {P::Run2, 12},
                         {P::Run1, 12},
                         {P::Thrust, 16},
                         {P::FollowThrough, 30}}),
        kitMove(2610, {{P::Crouch, 10}, {P::Appeal, 50}}),
        kitMove(2620, {{P::Thrust, 36}}),
        kitMove(2630, {{P::FollowThrough, 12}, {P::Stand, 8}}),
        kitMove(2810, {{P::Crouch, 12}}),
        kitMove(2820, {{P::Rise, 12}}),
        kitMove(2830, {{P::Apex, 16}}),
        kitMove(2840, {{P::Fall, 12}}, true),
        kitMove(2850, {{P::Crouch, 10}}),
        kitStrike(4110, {{P::Apex, 4}, {P::AirSlash, 8}}),
        kitStrike(4120, {{P::AirSlash, 10}}),
        kitMove(4130, {{P::Fall, 10}}),
    };
}

std::vector<Rgba> palette(Rgba hide, Rgba shade, Rgba cloth) {
    return {{0, 0, 0, 0},       {20, 26, 18, 255},  hide, cloth, shade, {120, 90, 56, 255},
            {110, 80, 50, 255}, {230, 200, 40, 255}};
}

CharacterDescription troll(const char* stem, float torso, float club) {
    CharacterDescription d;
    d.stem = stem;
    d.plan = BodyPlan::HunchedBiped;
    d.body.torsoWidth = torso;
    d.body.weaponLength = club;
    d.body.limbWidth = 6;
    d.body.earLength = 5;
    d.palettes = {palette({96, 140, 80, 255}, {70, 104, 58, 255}, {130, 96, 60, 255}),
                  palette({140, 120, 80, 255}, {104, 88, 58, 255}, {80, 70, 110, 255})};
    d.animations = trollAnimations();
    d.reach = 1.44f;
    return d;
}

}  // namespace troll_description

CharacterDescription trollDescription() {
    using namespace troll_description;
    CharacterDescription d = troll("troll", 26, 28);
    d.body.torsoHeight = 32;
    d.body.legLength = 30;
    d.bodyHalfWidth = 0.7f;
    d.bodyHeight = 2.6f;
    d.reach = 1.8f;
    return d;
}

CharacterDescription trollsmallDescription() {
    using namespace troll_description;
    return troll("trollsmall", 20, 20);
}
