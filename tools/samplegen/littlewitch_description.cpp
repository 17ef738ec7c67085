// The witch's sample art as a kit description: a slight figure in a long robe with a tall hat
// (drawn as the kit's pointed ears), in three colour variants, with the poses of her jabs, spells,
// blink, circles and air flare. Her dash plays once (the blink waits for its end), and the frame
// counts leave room for every key frame her code uses (the flare on 26, the homing flare on 30,
// the tower on 18, the yellow circle on 24).
#include "tools/samplegen/character_kit.h"

namespace littlewitch_description {

using P = Pose;

std::vector<Rgba> palette(Rgba robe, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {18, 14, 26, 255},   {236, 206, 182, 255}, robe, shade,
            trim,         {150, 110, 70, 255}, {90, 30, 120, 255}};
}

// A spell: raise, hold the cast pose long enough for the key frame, lower.
CharacterAnimation cast(std::uint16_t id, std::uint16_t castFrames) {
    return kitStill(id, {{P::WindUp, 8}, {P::Appeal, castFrames}, {P::Stand, 8}}, true,
                    std::uint16_t(8 + castFrames));
}

}  // namespace littlewitch_description

CharacterDescription littlewitchDescription() {
    using namespace littlewitch_description;
    CharacterDescription d;
    d.stem = "littlewitch";
    d.body.headRadius = 8;
    d.body.torsoHeight = 28;
    d.body.torsoWidth = 16;
    d.body.legLength = 20;
    d.body.armLength = 18;
    d.body.limbWidth = 3.5f;
    d.body.earLength = 14;
    d.palettes = {palette({70, 40, 110, 255}, {44, 24, 72, 255}, {230, 190, 70, 255}),
                  palette({30, 30, 36, 255}, {14, 14, 18, 255}, {200, 60, 60, 255}),
                  palette({40, 90, 120, 255}, {24, 58, 80, 255}, {230, 230, 230, 255})};
    d.animations = {
        kitSwing(2010, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 10}}, 11),
        kitStill(610, {{P::Crouch, 10}, {P::Rise, 6}}, false),
        cast(2210, 30),
        kitSwing(2310, {{P::WindUp, 5}, {P::Slash, 6}, {P::FollowThrough, 8}}, 11),
        kitSwing(2320, {{P::WindUp, 4}, {P::Spin, 6}, {P::FollowThrough, 8}}, 10),
        kitSwing(2410, {{P::Crouch, 5}, {P::Thrust, 6}, {P::FollowThrough, 8}}, 11),
        cast(2510, 18),
        cast(2610, 24),
        kitSwing(3410, {{P::WindUp, 6}, {P::Spin, 8}, {P::FollowThrough, 8}}, 14),
        kitSwing(3510, {{P::Run1, 6}, {P::Slash, 8}, {P::FollowThrough, 8}}, 14),
        kitStill(3610, {{P::Kneel, 12}, {P::Appeal, 12}}, false),
        kitStill(3620, {{P::Appeal, 30}}, false),
        kitStill(3630, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitSwing(4110, {{P::Apex, 10}, {P::Appeal, 20}, {P::Fall, 10}}, 30),
        kitSwing(4410, {{P::Apex, 4}, {P::AirSlash, 12}, {P::Fall, 8}}, 16),
    };
    d.bodyHalfWidth = 0.35f;
    d.bodyHeight = 1.5f;
    d.reach = 1.44f;
    return d;
}
