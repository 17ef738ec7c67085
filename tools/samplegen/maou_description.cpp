// The demon lord's sample art as kit descriptions: a tall horned figure in a long dark robe (the
// horns drawn as the kit's pointed ears, the staff as its weapon), in three colour variants. The
// scene figure (type 16) plays only the common animations; the fighting form (type 17) adds its
// chain, the wind-up, cast and recovery of each spell and its hop. The frame counts leave room
// for every frame its code keys to (the spells on frame 1, the towers on 8, 16 and 24). The option
// ring it summons is a small hovering disc of its own, with a launch long enough to glide from
// frame 33 and a charge pose.
#include "tools/samplegen/character_kit.h"

namespace maou_description {

using P = Pose;

std::vector<Rgba> palette(Rgba robe, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0}, {16, 10, 20, 255},    {170, 150, 190, 255}, robe, shade,
            trim,         {120, 110, 130, 255}, {255, 60, 40, 255}};
}

CharacterDescription maouBase(const char* stem) {
    CharacterDescription d;
    d.stem = stem;
    d.body.headRadius = 9;
    d.body.torsoHeight = 32;
    d.body.torsoWidth = 22;
    d.body.legLength = 28;
    d.body.armLength = 24;
    d.body.limbWidth = 5;
    d.body.weaponLength = 30;
    d.body.earLength = 10;
    d.palettes = {palette({60, 20, 70, 255}, {36, 10, 44, 255}, {210, 170, 60, 255}),
                  palette({20, 24, 30, 255}, {10, 12, 16, 255}, {200, 40, 40, 255}),
                  palette({100, 20, 24, 255}, {60, 10, 14, 255}, {220, 220, 230, 255})};
    d.bodyHalfWidth = 0.55f;
    d.bodyHeight = 2.3f;
    d.reach = 1.8f;
    d.attackHeight = 1.3f;
    return d;
}

// A spell: raise, hold the cast pose, lower.
CharacterAnimation windUp(std::uint16_t id) {
    return kitStill(id, {{P::WindUp, 10}, {P::Appeal, 10}}, false);
}
CharacterAnimation cast(std::uint16_t id, std::uint16_t frames) {
    return kitStill(id, {{P::Appeal, frames}}, false);
}
}  // namespace maou_description

CharacterDescription maou1Description() {
    using namespace maou_description;
    return maouBase("maou1EV1");
}

CharacterDescription maou2Description() {
    using namespace maou_description;
    CharacterDescription d = maouBase("maou2");
    d.animations = {
        kitSwing(2010, {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 10}}, 8),
        kitRecovery(2020, 8, 10, 8),
        kitSwing(2030, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 10}}, 8),
        kitRecovery(2040, 8, 10, 8),
        kitSwing(2050, {{P::WindUp, 5}, {P::Spin, 8}, {P::FollowThrough, 10}}, 8),
        kitRecovery(2060, 8, 10, 8),
        kitSwing(2070, {{P::Crouch, 8}, {P::Slash, 8}, {P::FollowThrough, 14}}, 30),
        windUp(2210),
        cast(2220, 32),
        kitRecovery(2230, 8, 10, 8),
        windUp(2310),
        cast(2320, 20),
        kitRecovery(2330, 8, 10, 8),
        windUp(2410),
        cast(2420, 24),
        kitRecovery(2430, 8, 10, 8),
        windUp(2510),
        cast(2520, 30),
        kitRecovery(2530, 8, 10, 8),
        kitStill(3410, {{P::Guard, 8}, {P::Crouch, 6}}, false),
        kitStill(3420, {{P::Hop, 16}, {P::Apex, 16}}, false),
        kitStill(3430, {{P::Fall, 6}, {P::Stand, 8}}),
    };
    return d;
}

CharacterDescription optionringDescription() {
    using namespace maou_description;
    CharacterDescription d;
    d.stem = "option_ring";
    d.plan = BodyPlan::HunchedBiped;
    d.body.headRadius = 11;
    d.body.torsoHeight = 10;
    d.body.torsoWidth = 24;
    d.body.legLength = 8;
    d.body.armLength = 10;
    d.body.limbWidth = 3;
    d.palettes = {palette({180, 30, 60, 255}, {110, 14, 34, 255}, {240, 210, 90, 255}),
                  palette({40, 80, 180, 255}, {20, 44, 110, 255}, {230, 230, 240, 255})};
    d.animations = {
        kitStill(2210, {{P::Crouch, 12}, {P::Rise, 21}, {P::Hop, 20}}, false),
        kitStill(2010, {{P::Appeal, 40}}, false),
    };
    d.bodyHalfWidth = 0.3f;
    d.bodyHeight = 1.2f;
    d.reach = 0.8f;
    return d;
}
