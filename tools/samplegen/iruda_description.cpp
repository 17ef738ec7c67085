// The iruda's sample art as a kit description: a hunched swordsman in three colour variants,
// with the poses of its chain, lunge and command attack.
#include "tools/samplegen/character_kit.h"

namespace iruda_description {

using P = Pose;

// The swings last 5 + 6 + 9 = 20 frames whichever strike pose is passed, with the strike itself
// starting after five frames of wind-up.
CharacterAnimation swing(std::uint16_t id, Pose strike) {
    CharacterAnimation a{id, {{P::WindUp, 5}, {strike, 6}, {P::FollowThrough, 9}}};
    a.attack = true;
    a.permits = true;
    return a;
}

// Entries count by position: 0 is fully transparent, 3, 4 and 5 take the variant's cloth, shade
// and trim, and the rest are the same in each variant, so the order must hold.
std::vector<Rgba> palette(Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {24, 20, 28, 255},    {214, 178, 140, 255}, cloth, shade,
            trim,         {200, 208, 220, 255}, {20, 20, 20, 255}};
}

}  // namespace iruda_description

CharacterDescription irudaDescription() {
    using namespace iruda_description;
    CharacterDescription d;
    d.stem = "iruda";
    d.plan = BodyPlan::HunchedBiped;
    d.body.weaponLength = 24;
    d.palettes = {palette({92, 60, 120, 255}, {60, 38, 84, 255}, {220, 180, 60, 255}),
                  palette({140, 48, 40, 255}, {96, 30, 26, 255}, {230, 210, 120, 255}),
                  palette({50, 96, 72, 255}, {30, 64, 48, 255}, {200, 200, 200, 255})};
    // A swing's recovery carries the id ten above it, as 2010 with 2020 and 2210 with 2220; 2090
    // and 2310 are listed without one.
    d.animations = {swing(2010, P::Slash),  kitRecovery(2020),     swing(2030, P::Thrust),
                    kitRecovery(2040),      swing(2050, P::Slash), kitRecovery(2060),
                    swing(2070, P::Spin),   kitRecovery(2080),     swing(2090, P::Thrust),
                    swing(2210, P::Thrust), kitRecovery(2220),     swing(2310, P::Spin)};
    d.reach = 1.5f;
    d.attackAttribute = 1;
    return d;
}
