// The cane's sample art as a kit description: a long thin shaft with a round knob for a head and
// stubs for limbs, in wood and brass, one variant per witch colour set, with the poses of its
// jab chain, sweep, sparkle burst and air strike (the sweep keys to frame 24, the sparkles to 30).
#include "tools/samplegen/character_kit.h"

namespace cane_description {

using P = Pose;

std::vector<Rgba> palette(Rgba wood, Rgba shade, Rgba knob) {
    return {{0, 0, 0, 0},         {30, 20, 12, 255}, knob, wood, shade, knob,
            {220, 220, 240, 255}, {10, 10, 10, 255}};
}

}  // namespace cane_description

CharacterDescription caneDescription() {
    using namespace cane_description;
    CharacterDescription d;
    d.stem = "cane";
    d.body.headRadius = 5;
    d.body.torsoHeight = 34;
    d.body.torsoWidth = 4;
    d.body.legLength = 6;
    d.body.armLength = 5;
    d.body.limbWidth = 2;
    d.palettes = {palette({120, 80, 44, 255}, {84, 54, 28, 255}, {220, 180, 70, 255}),
                  palette({60, 44, 36, 255}, {40, 28, 22, 255}, {200, 60, 60, 255}),
                  palette({150, 120, 90, 255}, {110, 86, 60, 255}, {180, 220, 240, 255})};
    d.animations = {
        kitSwing(2010, {{P::WindUp, 4}, {P::Thrust, 6}, {P::FollowThrough, 10}}, 6),
        kitSwing(2020, {{P::WindUp, 4}, {P::Thrust, 6}, {P::FollowThrough, 10}}, 6),
        kitSwing(2030, {{P::WindUp, 6}, {P::Spin, 8}, {P::FollowThrough, 10}}, 24),
        kitSwing(2310, {{P::WindUp, 5}, {P::Slash, 6}, {P::FollowThrough, 8}}, 11),
        kitSwing(2320, {{P::WindUp, 4}, {P::Spin, 6}, {P::FollowThrough, 8}}, 10),
        kitSwing(2410, {{P::WindUp, 20}, {P::Slash, 8}, {P::FollowThrough, 8}}, 28),
        kitStill(3410, {{P::WindUp, 10}, {P::Appeal, 24}, {P::Stand, 8}}, true, 34),
        kitSwing(4410, {{P::Apex, 4}, {P::AirSlash, 12}, {P::Fall, 8}}, 16),
    };
    d.bodyHalfWidth = 0.15f;
    d.bodyHeight = 1.2f;
    d.reach = 1.2f;
    return d;
}
