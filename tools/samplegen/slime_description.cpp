// The slime's sample art as a description over its own drawing (slime_art.cpp): every animation
// its actions start. The spits are long enough for their sound on frame 29, the air spits for
// their blob on frame 10 and open their windows after it, so that air moves chain.
#include "tools/samplegen/character_kit.h"

namespace slime_description {

using P = Pose;

CharacterAnimation airSpit(std::uint16_t id) {
    return kitStill(id, {{P::Apex, 6}, {P::AirSlash, 6}, {P::Fall, 8}}, true, 12);
}

}  // namespace slime_description

CharacterDescription slimeDescription() {
    using namespace slime_description;
    CharacterDescription d;
    d.stem = "slime";
    d.art = slimeArt;
    // Its second colour set is a blue jelly with a pale blue shine.
    std::vector<Rgba> blue = slimeArt().palette;
    blue[1] = {20, 34, 70, 255};
    blue[2] = {110, 160, 236, 255};
    blue[3] = {60, 100, 186, 255};
    blue[4] = {226, 238, 255, 255};
    d.palettes = {slimeArt().palette, blue};
    d.animations = {
        // The spit lunges with the body too; its sound on frame 29.
        kitSwing(2010, {{P::WindUp, 22}, {P::Slash, 4}, {P::FollowThrough, 8}}, 30),
        kitRecovery(2020),
        kitMove(2210, {{P::WindUp, 26}, {P::Thrust, 8}}),  // spit, sound 29
        kitRecovery(2220),
        kitSwing(2310, {{P::Crouch, 6}, {P::Thrust, 6}, {P::FollowThrough, 4}}, 14),
        kitStill(2320, {{P::Walk1, 6}, {P::Walk2, 6}, {P::Walk3, 6}, {P::Walk4, 8}}, false),
        kitMove(2510, {{P::WindUp, 12}, {P::Stand, 6}}),
        kitSwing(2610, {{P::Crouch, 6}, {P::Slash, 6}, {P::FollowThrough, 8}}, 14),
        kitMove(3410, {{P::Crouch, 8}, {P::Rise, 14}}),  // rises after frame 8
        kitMove(3420, {{P::Apex, 24}, {P::Spin, 8}}),    // ring burst, sound 29
        kitMove(3430, {{P::Fall, 20}}),
        airSpit(4010),
        airSpit(4110),
        airSpit(4120),
        airSpit(4130),
    };
    return d;
}
