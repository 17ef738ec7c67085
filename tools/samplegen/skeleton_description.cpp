// The skeleton's sample art as kit descriptions: a thin sword fighter of bare bone, its second
// colour set a file pair of its own ("skeleton2P"). The power-up runs 46 frames (rings to frame
// 35); the group power-up and the dives loop, since their code ends them (step 112, landing or
// a hit).
#include "tools/samplegen/character_kit.h"

namespace skeleton_description {

using P = Pose;

std::vector<CharacterAnimation> skeletonAnimations() {
    return {
        kitStrike(2010, {{P::WindUp, 5}, {P::Slash, 6}, {P::FollowThrough, 10}}),
        kitMove(2020, {{P::FollowThrough, 8}, {P::Stand, 6}}),
        kitStrike(2030, {{P::WindUp, 4}, {P::Thrust, 8}, {P::FollowThrough, 10}}),
        kitMove(2210, {{P::WindUp, 14}}),
        kitStrike(2220, {{P::Run1, 4}, {P::Thrust, 16}}),
        kitMove(2230, {{P::FollowThrough, 12}}),
        kitMove(2240, {{P::WindUp, 14}}),
        kitStrike(2250, {{P::Run1, 6}, {P::Thrust, 14}}),
        kitMove(2260, {{P::FollowThrough, 12}}),
        kitMove(2510, {{P::Appeal, 40}, {P::Stand, 6}}),
        kitMove(2610, {{P::Kneel, 10}, {P::LieDown, 20}}),
        kitMove(2810, {{P::Crouch, 14}}),
        kitMove(2820, {{P::Appeal, 20}}, true),
        kitMove(2830, {{P::Stand, 12}}),
        kitStrike(4010, {{P::Apex, 4}, {P::AirSlash, 12}}),
        kitStrike(4020, {{P::Fall, 20}}, true),
        kitMove(4030, {{P::Crouch, 10}}),
        kitMove(4040, {{P::Apex, 12}}),
        kitMove(4050, {{P::Fall, 10}, {P::Crouch, 6}}),
        kitStrike(4110, {{P::Apex, 4}, {P::Thrust, 12}}),
        kitStrike(4120, {{P::Fall, 20}}, true),
        kitMove(4130, {{P::Crouch, 8}}),
        kitMove(4140, {{P::Kneel, 10}}),
        kitMove(4150, {{P::Stand, 8}}),
    };
}

std::vector<Rgba> palette(Rgba bone, Rgba shade, Rgba rag) {
    return {{0, 0, 0, 0},         {30, 28, 34, 255}, bone, rag, shade, {150, 140, 120, 255},
            {180, 190, 200, 255}, {220, 40, 40, 255}};
}

CharacterDescription skeleton(const char* stem, std::vector<Rgba> colours) {
    CharacterDescription d;
    d.stem = stem;
    d.body.torsoWidth = 13;
    d.body.limbWidth = 3;
    d.body.headRadius = 8;
    d.body.weaponLength = 22;
    d.palettes = {std::move(colours)};
    d.animations = skeletonAnimations();
    d.reach = 1.44f;
    d.attackAttribute = 1;
    return d;
}

}  // namespace skeleton_description

CharacterDescription skeletonDescription() {
    using namespace skeleton_description;
    return skeleton("skeleton",
                    palette({226, 220, 200, 255}, {170, 164, 146, 255}, {90, 70, 60, 255}));
}

CharacterDescription skeleton2PDescription() {
    using namespace skeleton_description;
    return skeleton("skeleton2P",
                    palette({200, 210, 226, 255}, {140, 150, 170, 255}, {60, 60, 100, 255}));
}
