// The daemon's sample art as a kit description: a broad horned caster with a tail, in dusk purple
// and ember red, posed for every animation its action code names. The frame counts leave room for
// every frame the code keys to: the stamp's dust on frame 52 and its hop on 53 to 58, the strike's
// rings on action frames 22 to 39, the orbs' growth (34 and 52 frames) before each special fires.
// The leap's rise and fall, the streak-flare volley, the guide beam, the rising jump and the flare
// stream loop, since the daemon's code ends them by height, landing or action frame.
#include "tools/samplegen/character_kit.h"

namespace daemon_description {

using P = Pose;

std::vector<Rgba> palette(Rgba hide, Rgba cloth, Rgba shade, Rgba trim, Rgba eye) {
    return {{0, 0, 0, 0}, {18, 10, 22, 255}, hide, cloth, shade, trim, {230, 200, 120, 255}, eye};
}

}  // namespace daemon_description

CharacterDescription daemonDescription() {
    using namespace daemon_description;
    CharacterDescription d;
    d.stem = "daemon";
    d.body = {11, 30, 24, 26, 25, 6, 0, 9, 22};
    d.palettes = {palette({120, 60, 90, 255}, {70, 30, 90, 255}, {44, 18, 60, 255},
                          {200, 60, 30, 255}, {255, 210, 60, 255}),
                  palette({80, 90, 110, 255}, {30, 40, 70, 255}, {18, 24, 46, 255},
                          {90, 200, 220, 255}, {120, 255, 200, 255})};
    d.animations = {
        kitStrike(2010, {{P::WindUp, 6}, {P::Slash, 8}, {P::FollowThrough, 8}}),
        kitRecovery(2020, 8, 10, 8),
        kitStrike(2210, {{P::WindUp, 18}, {P::Thrust, 22}, {P::FollowThrough, 10}}),
        kitRecovery(2220, 8, 10, 8),
        kitStill(2310, {{P::Crouch, 12}}, false),
        kitLoop(2320, {{P::Rise, 10}}),
        kitLoop(2330, {{P::Fall, 10}}),
        kitStill(2340, {{P::Crouch, 10}}, false),
        kitRecovery(2350, 8, 10, 8),
        kitStill(2410, {{P::Crouch, 52}, {P::Hop, 7}, {P::Fall, 11}}, false),
        kitStill(2510, {{P::Appeal, 36}}, false),
        kitLoop(2520, {{P::Thrust, 8}, {P::Appeal, 8}}),
        kitRecovery(2530, 8, 10, 8),
        kitStill(2610, {{P::Appeal, 54}}, false),
        kitLoop(2620, {{P::Thrust, 10}}),
        kitRecovery(2630, 8, 10, 8),
        kitStill(3410, {{P::Crouch, 14}}, false),
        kitLoop(3420, {{P::Rise, 10}}),
        kitStill(3430, {{P::Apex, 54}}, false),
        kitStill(3440, {{P::Fall, 30}}, false),
        kitStill(3510, {{P::WindUp, 20}, {P::Appeal, 34}}, false),
        kitLoop(3520, {{P::Thrust, 10}, {P::Appeal, 10}}),
        kitRecovery(3530, 8, 10, 8),
    };
    d.bodyHalfWidth = 0.55f;
    d.bodyHeight = 2.3f;
    d.reach = 1.6f;
    d.attackHeight = 1.3f;
    return d;
}
