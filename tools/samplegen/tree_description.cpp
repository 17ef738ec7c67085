// The tree's sample art as a kit description: a tall, broad walker in bark and leaves (the kit's
// biped with a bark skin and leafy cloth, a branch for a weapon), with every animation its
// actions start; the spin loops, the root's grip is long enough for a few of its blows.
#include "tools/samplegen/character_kit.h"

namespace tree_description {

using P = Pose;

CharacterAnimation swing(std::uint16_t id, Pose strike, std::uint16_t hold = 8) {
    return kitSwing(id, {{P::WindUp, 5}, {strike, 6}, {P::FollowThrough, hold}}, 12);
}

std::vector<Rgba> palette(Rgba bark, Rgba leaves, Rgba shade) {
    return {{0, 0, 0, 0}, {30, 22, 14, 255},   bark, leaves,
            shade,        {180, 140, 60, 255}, bark, {20, 20, 20, 255}};
}

}  // namespace tree_description

CharacterDescription treeDescription() {
    using namespace tree_description;
    CharacterDescription d;
    d.stem = "tree";
    d.body = {13, 34, 28, 24, 28, 7, 26};
    d.palettes = {palette({112, 78, 44, 255}, {70, 130, 50, 255}, {46, 92, 34, 255}),
                  palette({96, 70, 60, 255}, {170, 110, 40, 255}, {120, 74, 26, 255})};
    CharacterAnimation spin = swing(2520, P::Spin);
    spin.loop = true;
    d.animations = {
        swing(2010, P::Slash),
        kitRecovery(2020),
        swing(2210, P::Thrust),  // the side swipe
        kitMove(2310, {{P::WindUp, 6}}),
        swing(2320, P::Thrust),
        kitRecovery(2330),
        kitMove(2410, {{P::Crouch, 8}}),
        kitStill(2420, {{P::Guard, 12}}, true, 0),  // the hold
        kitRecovery(2430),
        kitMove(2510, {{P::WindUp, 12}}),
        spin,
        kitRecovery(2530),
        kitMove(2610, {{P::Crouch, 8}}),
        swing(2620, P::Slash),
        kitRecovery(2630),
        kitMove(2810, {{P::Crouch, 10}}),  // the root's wind-up
        kitMove(2820, {{P::Appeal, 40}}),  // the grip
        kitRecovery(2830),
        swing(4010, P::AirSlash),
        kitMove(4110, {{P::Apex, 10}}),
        kitMove(4120, {{P::Fall, 12}}),
        kitMove(4130, {{P::Kneel, 10}}),
        kitMove(4140, {{P::Crouch, 8}}),
        kitRecovery(4150),
    };
    d.bodyHalfWidth = 0.6f;
    d.bodyHeight = 2.2f;
    d.reach = 1.6f;
    return d;
}
