// The ogre's and the undead knight's sample art as kit descriptions: a broad hunched brute with a
// club (its second colour set has a file of its own, "ogre2P"), and a tall armoured knight with a
// long blade, each posed for its blows, charges, throw, roar, grab and slam, every animation long
// enough for the frames their actions key to (the roar's rings run to frame 80).
#include "tools/samplegen/character_kit.h"

namespace ogre_description {

using P = Pose;

// The four colours land in entries 2 to 5, in argument order; entry 0 is fully transparent, and
// entries 1, 6 and 7 are the same for the ogre and the knight. All four share one type, so a
// swapped pair still compiles.
std::vector<Rgba> palette(Rgba skin, Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0},      {22, 18, 14, 255}, skin, cloth, shade, trim,
            {96, 70, 44, 255}, {250, 60, 30, 255}};
}

}  // namespace ogre_description

CharacterDescription ogreDescription() {
    using namespace ogre_description;
    CharacterDescription d;
    d.stem = "ogre";
    d.plan = BodyPlan::HunchedBiped;
    // These values are positional: they follow the order in which the body's members are declared,
    // so reordering those members would give the numbers other meanings.
    d.body = {11, 30, 26, 24, 26, 6.5f, 22, 0, 0};
    d.palettes = {
        palette({120, 150, 80, 255}, {110, 80, 50, 255}, {76, 54, 34, 255}, {190, 170, 120, 255}),
        palette({170, 110, 90, 255}, {70, 70, 110, 255}, {46, 46, 76, 255}, {200, 200, 150, 255})};
    // The number beside each pose is how long it is held, so an animation lasts their sum: 2510
    // runs 10 + 70 + 10 = 90 frames, past the roar's last ring at frame 80. Shortening a pose must
    // leave the sum above the last frame its action keys to.
    d.animations = {
        kitStrike(2010, {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 10}}),
        kitStrike(2210, {{P::WindUp, 8}, {P::Thrust, 8}, {P::FollowThrough, 10}}),
        kitStrike(2310, {{P::WindUp, 6}, {P::Slash, 8}, {P::FollowThrough, 10}}),
        kitStrike(2410, {{P::Crouch, 8}, {P::Slash, 8}, {P::Kneel, 10}}),
        kitMove(2510, {{P::Crouch, 10}, {P::Appeal, 70}, {P::Stand, 10}}),
        kitMove(2540, {{P::WindUp, 20}, {P::Rise, 6}}),
        kitMove(2550, {{P::Thrust, 8}, {P::FollowThrough, 12}}),
        kitStrike(2610, {{P::Crouch, 4}, {P::Run1, 22}, {P::Run2, 20}}),
        kitStrike(2640, {{P::Crouch, 2}, {P::Run1, 16}, {P::Thrust, 6}}),
        kitStrike(3410, {{P::WindUp, 10}, {P::Thrust, 8}}),
        kitStrike(3420, {{P::Spin, 6}, {P::Slash, 10}}),
        kitMove(3430, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitStrike(4010, {{P::Apex, 6}, {P::AirSlash, 16}}),
        kitStrike(4020, {{P::Crouch, 6}, {P::Slash, 8}, {P::Stand, 6}}),
        kitMove(4110, {{P::Rise, 12}}),
        kitMove(4120, {{P::Apex, 4}, {P::Fall, 12}}),
        kitStrike(4130, {{P::Kneel, 8}, {P::Slash, 8}, {P::Stand, 8}}),
    };
    // These measures are set by hand, apart from the drawn proportions in d.body, so a change to
    // one does not carry over to the other.
    d.bodyHalfWidth = 0.6f;
    d.bodyHeight = 2.5f;
    d.reach = 1.6f;
    return d;
}

// Starts from a freshly built ogre description and has no poses or measures of its own, so those
// are edited in ogreDescription.
CharacterDescription ogre2PDescription() {
    return secondColourSet(ogreDescription());
}

CharacterDescription undeadDescription() {
    using namespace ogre_description;
    // Unlike the ogre, the knight leaves plan at the description's default.
    CharacterDescription d;
    d.stem = "anded";
    d.body = {9, 30, 20, 30, 25, 5.5f, 30, 0, 0};
    d.palettes = {
        palette({176, 184, 170, 255}, {70, 74, 84, 255}, {44, 46, 56, 255}, {150, 40, 40, 255}),
        palette({190, 170, 150, 255}, {96, 62, 96, 255}, {60, 38, 60, 255}, {210, 190, 90, 255})};
    // Entries with a Slash, AirSlash or Spin go through kitStrike, while a Thrust may be either:
    // 3410 is a strike, 2220 a move. In 2010 the Slash starts after the WindUp's 10 frames and
    // ends at 10 + 20 = 30, with 30 more of FollowThrough.
    d.animations = {
        kitStrike(2010, {{P::WindUp, 10}, {P::Slash, 20}, {P::FollowThrough, 30}}),
        kitMove(2020, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitMove(2210, {{P::WindUp, 14}, {P::Crouch, 6}}),
        kitMove(2220, {{P::Thrust, 8}, {P::Stand, 8}}),
        kitStrike(2310, {{P::WindUp, 12}, {P::Slash, 8}, {P::FollowThrough, 8}}),
        kitMove(2320, {{P::FollowThrough, 8}, {P::Stand, 8}}),
        kitStrike(2410, {{P::WindUp, 30}, {P::Slash, 24}, {P::Kneel, 12}}),
        kitMove(2610, {{P::Appeal, 30}, {P::Crouch, 12}}),
        kitMove(2620, {{P::Crouch, 30}}),
        kitMove(2630, {{P::Rise, 6}, {P::Stand, 8}}),
        kitStrike(3320, {{P::WindUp, 4}, {P::Slash, 8}, {P::FollowThrough, 6}}),
        kitStrike(3330, {{P::WindUp, 4}, {P::Spin, 8}, {P::FollowThrough, 8}}),
        kitMove(3340, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitStrike(3410, {{P::WindUp, 8}, {P::Thrust, 10}}),
        kitStrike(3420, {{P::Thrust, 24}, {P::Slash, 24}}),
        kitMove(3430, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitStrike(3510, {{P::Crouch, 2}, {P::Run1, 24}, {P::Thrust, 18}}),
        kitStrike(4010, {{P::Apex, 6}, {P::AirSlash, 16}}),
        kitMove(4110, {{P::Rise, 16}}),
        kitMove(4120, {{P::Apex, 4}, {P::Fall, 20}}),
        kitStrike(4130, {{P::Kneel, 8}, {P::Slash, 8}, {P::Stand, 8}}),
    };
    d.bodyHalfWidth = 0.55f;
    d.bodyHeight = 2.3f;
    d.reach = 1.7f;
    // The ogre leaves this at its default.
    d.attackAttribute = 1;
    return d;
}
