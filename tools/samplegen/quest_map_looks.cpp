/*
 * Holds the appearance of each sample quest map as one table of colours, kinds and counts; nothing
 * is drawn here. Small constexpr helpers turn short argument lists into the ground, sky and
 * scenery records, and look() joins them with a back strip and the colour of the drifting motes.
 * Grounds and colours that several maps share are named constants, so a change to one reaches
 * every map that uses it. The table is built once, on the first call of questMapLooks(), and
 * handed out by reference from then on.
 */
#include "tools/samplegen/quest_map_looks.h"

namespace quest_map_looks {

using K = PropKind;
using Sky = SkylineKind;

// Makes an opaque colour from plain ints, which saves a cast on every channel in the table. The
// casts do not clamp: each channel must lie in 0 to 255, and 256 would wrap to 0.
constexpr Rgba c(int r, int g, int b) {
    return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255};
}
// The dark colour is lower than the base in every channel in all the grounds below; the accent is
// free, and may be a quite different hue, such as the pink c(236, 118, 170) on green flower
// ground.
constexpr GroundLook ground(GroundKind kind, Rgba base, Rgba dark, Rgba accent) {
    return {kind, base, dark, accent};
}
// Each skyline's kind stands next to its colour here, far one first, so that an entry reads from
// back to front. The two flags are positional: a single trailing true gives stars without a moon,
// and a moon needs both written out. The table uses a moon only together with stars.
constexpr SkyLook sky(Rgba top, Rgba low, Sky far, Rgba farColour, Sky near, Rgba nearColour,
                      bool stars = false, bool moon = false) {
    // SkyLook wants both kinds first and then both colours, so the arguments are reordered. The
    // first map's Hills, c(112, 152, 132), Trees, c(62, 112, 72) become Hills, Trees, c(112, 152,
    // 132), c(62, 112, 72).
    return {top, low, far, near, farColour, nearColour, stars, moon};
}
// What the second colour is for depends on the kind: the trees mostly take kBark, while a lantern
// takes a dark main colour and a bright second one. Widths in the table run from 1.2 for small
// rocks, crates and mushrooms to 4.4 for houses, and counts from 1 to 8.
constexpr SceneryLook prop(K kind, Rgba main, Rgba second, float width, int count) {
    return {kind, main, second, width, count};
}

// Shared colours: bark, plain grass, a dirt road, grey stone.
constexpr Rgba kBark = c(110, 78, 52), kGrass = c(78, 146, 62), kGrassDark = c(58, 116, 50);
// The dark road is about four fifths of the road colour in each channel: 150, 118, 80 against 122,
// 93, 64. kStone serves rocks as either colour or both, and gravestones as the second.
constexpr Rgba kRoad = c(150, 118, 80), kRoadDark = c(122, 93, 64), kStone = c(146, 142, 134);
// The ground of four maps and the lanes of a fifth, the one with pillars and columns, so a new
// tint here shows in all five.
constexpr GroundLook kMeadow = ground(GroundKind::Grass, kGrass, kGrassDark, c(230, 226, 124));
// Used only for lanes, in four maps, never as a map's main ground.
constexpr GroundLook kDirtRoad = ground(GroundKind::Earth, kRoad, kRoadDark, c(182, 162, 132));
// The main ground of two maps, and the lanes through the meadow in the map with houses.
constexpr GroundLook kCobbles =
    ground(GroundKind::Stones, c(140, 134, 124), c(84, 78, 74), c(166, 158, 142));
// Shared by three cave maps, which differ in their sky colours, scenery and motes rather than in
// the floor; one of them adds dirt lanes and another a water strip.
constexpr GroundLook kCaveFloor =
    ground(GroundKind::Stones, c(96, 84, 74), c(52, 44, 42), c(118, 104, 88));
// Serves both the daylight shore and the starlit one. The ground colours are the same in both, and
// only the sky, scenery and motes make the second one night.
constexpr GroundLook kShore =
    ground(GroundKind::Sand, c(196, 184, 160), c(166, 152, 128), c(226, 220, 206));
// The main ground of one map by the sea, and the lanes of two others that have stone ground.
constexpr GroundLook kPlanks =
    ground(GroundKind::Planks, c(140, 100, 66), c(76, 52, 38), c(166, 124, 82));

// Without lanes an entry must still say std::nullopt, since only motesFall has a default. Mind
// where a trailing true stands: inside sky() it means stars, after the mote colour it means
// falling motes. Two maps set the latter, the pine mountains with near-white motes and the lava
// map with grey ones. Scenery has three slots, and a fourth prop would not compile.
QuestMapLook look(GroundLook g, std::optional<GroundLook> lanes, BackStrip back, SkyLook s,
                  std::array<SceneryLook, 3> scenery, Rgba mote, bool motesFall = false) {
    // Filled by position, so this list has to follow the member order of QuestMapLook.
    return {g, lanes, back, s, scenery, mote, motesFall};
}

// An entry carries no name or number; its place in the array is all that identifies it. Inserting
// or moving one therefore shifts the looks of the maps after it. The campaign fills indices 0 to
// 8, the bonus quests 9 to 23, and the last two maps 24 and 25. An entry beyond
// kSampleQuestMapCount does not compile.
std::array<QuestMapLook, kSampleQuestMapCount> makeLooks() {
    // Short local names keep the entries narrow. Five maps have water at the back, two have lava,
    // and the other nineteen have no strip.
    const BackStrip none = BackStrip::None, water = BackStrip::Water, lava = BackStrip::Lava;
    // The outer braces are for std::array, the inner ones for the array it holds. Within an entry
    // the order is ground, lanes, back strip, sky, three props, mote colour. The three sea
    // skylines have no near skyline, yet sky() gives that colour no default, so they pass
    // Sky::None with black. Maps may share a ground and still differ widely: the first and the
    // last both stand on kMeadow, but the sky's top goes from c(72, 132, 212) to the dusky c(46,
    // 52, 110).
    return {{
        // The campaign.
        look(kMeadow, kDirtRoad, none,
             sky(c(72, 132, 212), c(196, 222, 240), Sky::Hills, c(112, 152, 132), Sky::Trees,
                 c(62, 112, 72)),
             {prop(K::RoundTree, c(74, 142, 62), kBark, 3.4f, 6),
              prop(K::Fence, c(150, 112, 74), kBark, 2.6f, 5),
              prop(K::Rock, kStone, kStone, 1.4f, 3)},
             c(250, 250, 226)),
        look(kMeadow, std::nullopt, water,
             sky(c(96, 150, 218), c(212, 230, 238), Sky::Hills, c(122, 162, 150), Sky::Hills,
                 c(76, 128, 88)),
             {prop(K::Reeds, c(92, 140, 70), c(120, 82, 52), 1.6f, 8),
              prop(K::RoundTree, c(92, 152, 84), kBark, 3.8f, 4),
              prop(K::Rock, kStone, kStone, 1.2f, 3)},
             c(226, 250, 196)),
        look(ground(GroundKind::Earth, c(142, 120, 86), c(112, 92, 66), c(172, 150, 112)),
             std::nullopt, none,
             sky(c(92, 72, 120), c(240, 152, 104), Sky::Hills, c(120, 84, 102), Sky::Trees,
                 c(58, 62, 58)),
             {prop(K::Tent, c(178, 146, 102), kBark, 3.2f, 4),
              prop(K::Crate, c(150, 110, 68), kBark, 1.4f, 5),
              prop(K::DeadTree, c(96, 80, 66), kBark, 3.0f, 2)},
             c(252, 162, 74)),
        look(kCobbles, std::nullopt, none,
             sky(c(92, 118, 162), c(196, 206, 218), Sky::Mountains, c(124, 134, 156), Sky::Towers,
                 c(96, 98, 110)),
             {prop(K::Pillar, c(160, 156, 146), c(112, 108, 102), 1.8f, 4),
              prop(K::Crate, c(150, 110, 68), kBark, 1.3f, 3),
              prop(K::Pine, c(52, 100, 72), kBark, 3.0f, 3)},
             c(232, 236, 250)),
        look(kCaveFloor, ground(GroundKind::Earth, c(112, 90, 70), c(86, 68, 54), c(136, 112, 86)),
             none,
             sky(c(40, 32, 30), c(84, 68, 58), Sky::Cave, c(72, 58, 50), Sky::Hills, c(58, 46, 40)),
             {prop(K::Crystal, c(150, 220, 120), c(80, 130, 70), 1.4f, 4),
              prop(K::Rock, c(104, 90, 78), kStone, 2.0f, 5),
              prop(K::Mushroom, c(196, 126, 80), c(226, 214, 190), 1.3f, 4)},
             c(196, 246, 146)),
        look(ground(GroundKind::Stones, c(150, 150, 146), c(94, 96, 98), c(176, 176, 168)),
             kDirtRoad, none,
             sky(c(112, 142, 190), c(220, 230, 240), Sky::Mountains, c(132, 142, 170),
                 Sky::Mountains, c(96, 104, 118)),
             {prop(K::Pine, c(48, 92, 70), kBark, 3.4f, 6), prop(K::Rock, kStone, kStone, 2.2f, 4),
              prop(K::DeadTree, c(120, 110, 100), kBark, 2.6f, 1)},
             c(246, 248, 252), true),
        look(ground(GroundKind::Grass, c(50, 92, 58), c(34, 64, 44), c(120, 106, 70)), std::nullopt,
             none,
             sky(c(22, 32, 62), c(70, 92, 110), Sky::Trees, c(32, 56, 52), Sky::Trees,
                 c(24, 42, 38), true),
             {prop(K::Pine, c(34, 74, 56), c(78, 58, 42), 3.6f, 8),
              prop(K::DeadTree, c(82, 70, 62), kBark, 3.2f, 3),
              prop(K::Mushroom, c(146, 96, 176), c(214, 206, 190), 1.2f, 4)},
             c(182, 250, 132)),
        look(ground(GroundKind::Stones, c(112, 110, 120), c(62, 60, 70), c(132, 128, 140)),
             std::nullopt, none,
             sky(c(28, 22, 52), c(92, 76, 116), Sky::Columns, c(58, 52, 78), Sky::Hills,
                 c(40, 36, 54), true, true),
             {prop(K::Gravestone, c(140, 138, 148), kStone, 1.4f, 7),
              prop(K::DeadTree, c(74, 66, 70), kBark, 3.2f, 3),
              prop(K::Lantern, c(62, 58, 70), c(170, 226, 250), 1.6f, 2)},
             c(172, 206, 252)),
        look(kMeadow, kCobbles, none,
             sky(c(80, 104, 170), c(246, 186, 140), Sky::Hills, c(104, 118, 138), Sky::Roofs,
                 c(92, 76, 72)),
             {prop(K::House, c(222, 206, 176), c(168, 76, 58), 4.4f, 4),
              prop(K::Fence, c(150, 112, 74), kBark, 2.4f, 4),
              prop(K::RoundTree, c(82, 146, 66), kBark, 3.4f, 3)},
             c(250, 232, 200)),
        // The bonus quests.
        look(ground(GroundKind::Flowers, c(92, 158, 70), c(68, 126, 56), c(236, 118, 170)),
             std::nullopt, none,
             sky(c(110, 170, 230), c(226, 238, 240), Sky::Hills, c(132, 178, 132), Sky::Trees,
                 c(84, 140, 76)),
             {prop(K::RoundTree, c(96, 160, 72), kBark, 3.2f, 5),
              prop(K::Fence, c(160, 122, 80), kBark, 2.4f, 3),
              prop(K::Rock, kStone, kStone, 1.2f, 2)},
             c(250, 230, 150)),
        look(kShore, std::nullopt, water,
             sky(c(84, 156, 220), c(220, 236, 244), Sky::Sea, c(62, 120, 176), Sky::None,
                 c(0, 0, 0)),
             {prop(K::Rock, c(128, 124, 118), kStone, 2.4f, 4),
              prop(K::Reeds, c(130, 150, 80), c(150, 110, 70), 1.6f, 4),
              prop(K::Crate, c(150, 118, 80), kBark, 1.2f, 2)},
             c(236, 250, 252)),
        look(ground(GroundKind::Grass, c(86, 110, 70), c(62, 82, 56), c(180, 120, 200)),
             std::nullopt, none,
             sky(c(58, 40, 96), c(214, 128, 162), Sky::Trees, c(76, 58, 96), Sky::Trees,
                 c(44, 40, 62), true),
             {prop(K::Mushroom, c(178, 62, 92), c(232, 222, 200), 1.6f, 5),
              prop(K::DeadTree, c(92, 74, 86), kBark, 3.2f, 3),
              prop(K::Crystal, c(196, 132, 236), c(120, 80, 160), 1.3f, 3)},
             c(226, 176, 252)),
        look(kPlanks, std::nullopt, water,
             sky(c(96, 164, 226), c(230, 238, 240), Sky::Sea, c(52, 112, 168), Sky::None,
                 c(0, 0, 0)),
             {prop(K::Crate, c(150, 110, 68), kBark, 1.4f, 6),
              prop(K::Lantern, c(80, 64, 52), c(250, 214, 150), 1.4f, 3),
              prop(K::Rock, c(118, 118, 122), kStone, 2.0f, 2)},
             c(236, 246, 252)),
        look(kShore, std::nullopt, water,
             sky(c(18, 28, 64), c(52, 76, 122), Sky::Sea, c(28, 52, 96), Sky::None, c(0, 0, 0),
                 true, true),
             {prop(K::Rock, c(86, 90, 104), c(60, 62, 74), 2.6f, 5),
              prop(K::Reeds, c(70, 96, 80), c(96, 76, 62), 1.5f, 3),
              prop(K::Crystal, c(130, 200, 240), c(70, 120, 170), 1.2f, 2)},
             c(172, 222, 252)),
        look(
            kCaveFloor, std::nullopt, none,
            sky(c(44, 34, 30), c(110, 78, 56), Sky::Cave, c(88, 66, 52), Sky::Hills, c(64, 50, 42)),
            {prop(K::Lantern, c(76, 60, 48), c(252, 176, 96), 1.5f, 3),
             prop(K::Rock, c(112, 96, 82), kStone, 2.2f, 5),
             prop(K::DeadTree, c(96, 80, 66), kBark, 2.6f, 2)},
            c(252, 180, 110)),
        look(ground(GroundKind::Stones, c(156, 150, 136), c(104, 98, 90), c(178, 170, 150)),
             kMeadow, none,
             sky(c(126, 146, 176), c(222, 224, 226), Sky::Columns, c(150, 150, 158), Sky::Hills,
                 c(112, 132, 104)),
             {prop(K::Pillar, c(196, 190, 176), c(140, 134, 124), 2.0f, 6),
              prop(K::Rock, kStone, kStone, 1.8f, 3),
              prop(K::RoundTree, c(88, 136, 70), kBark, 3.0f, 2)},
             c(242, 242, 232)),
        look(ground(GroundKind::Stones, c(164, 150, 130), c(120, 104, 88), c(188, 174, 152)),
             kDirtRoad, none,
             sky(c(142, 168, 204), c(232, 226, 214), Sky::Mountains, c(172, 150, 132), Sky::Columns,
                 c(150, 130, 112)),
             {prop(K::Rock, c(176, 160, 140), c(140, 126, 110), 2.6f, 6),
              prop(K::Crate, c(150, 110, 68), kBark, 1.3f, 3),
              prop(K::Fence, c(140, 104, 70), kBark, 2.4f, 2)},
             c(236, 226, 212)),
        look(ground(GroundKind::Stones, c(92, 62, 62), c(46, 28, 30), c(116, 76, 70)), std::nullopt,
             lava,
             sky(c(30, 12, 20), c(150, 52, 36), Sky::Mountains, c(66, 28, 30), Sky::Columns,
                 c(44, 22, 26)),
             {prop(K::Pillar, c(110, 84, 86), c(70, 50, 54), 2.0f, 4),
              prop(K::Lantern, c(70, 46, 46), c(252, 120, 60), 1.6f, 3),
              prop(K::Crystal, c(226, 70, 60), c(140, 30, 40), 1.3f, 3)},
             c(252, 126, 60)),
        look(ground(GroundKind::Stones, c(170, 160, 142), c(112, 102, 92), c(190, 180, 160)),
             kPlanks, none,
             sky(c(120, 160, 214), c(234, 222, 210), Sky::Trees, c(106, 140, 118), Sky::Roofs,
                 c(126, 64, 58)),
             {prop(K::Lantern, c(150, 58, 48), c(252, 226, 160), 1.6f, 4),
              prop(K::Pine, c(52, 104, 76), kBark, 3.2f, 3),
              prop(K::Pillar, c(176, 70, 56), c(120, 44, 38), 1.6f, 2)},
             c(252, 206, 220)),
        look(kCobbles, kPlanks, none,
             sky(c(64, 84, 140), c(204, 190, 200), Sky::Towers, c(110, 110, 130), Sky::Towers,
                 c(84, 82, 98)),
             {prop(K::Pillar, c(182, 178, 170), c(126, 122, 116), 2.0f, 5),
              prop(K::Lantern, c(70, 62, 58), c(252, 220, 150), 1.5f, 3),
              prop(K::Crate, c(150, 110, 68), kBark, 1.3f, 2)},
             c(246, 236, 196)),
        look(ground(GroundKind::Earth, c(88, 76, 72), c(60, 50, 50), c(116, 100, 92)), std::nullopt,
             lava,
             sky(c(52, 20, 24), c(210, 96, 52), Sky::Mountains, c(84, 40, 38), Sky::Mountains,
                 c(54, 30, 30)),
             {prop(K::Rock, c(92, 80, 78), c(60, 50, 50), 2.6f, 5),
              prop(K::DeadTree, c(66, 54, 52), c(66, 54, 52), 3.0f, 3),
              prop(K::Crystal, c(252, 140, 70), c(170, 60, 40), 1.3f, 2)},
             c(160, 150, 150), true),
        look(ground(GroundKind::Stones, c(78, 66, 96), c(40, 32, 52), c(98, 84, 118)), std::nullopt,
             none,
             sky(c(24, 12, 40), c(128, 52, 110), Sky::Towers, c(48, 30, 66), Sky::Columns,
                 c(34, 22, 46), true, true),
             {prop(K::Pillar, c(96, 82, 118), c(62, 50, 78), 2.0f, 5),
              prop(K::Crystal, c(196, 96, 236), c(110, 50, 150), 1.4f, 4),
              prop(K::Lantern, c(54, 44, 66), c(200, 130, 252), 1.5f, 2)},
             c(210, 140, 252)),
        look(ground(GroundKind::Earth, c(136, 112, 84), c(104, 84, 64), c(160, 146, 120)),
             std::nullopt, none,
             sky(c(110, 150, 196), c(226, 222, 206), Sky::Hills, c(140, 150, 130), Sky::Roofs,
                 c(110, 92, 80)),
             {prop(K::Crate, c(156, 114, 70), kBark, 1.5f, 6),
              prop(K::Fence, c(140, 104, 70), kBark, 2.6f, 4),
              prop(K::Tent, c(150, 140, 120), kBark, 2.6f, 1)},
             c(240, 232, 210)),
        look(ground(GroundKind::Flowers, c(80, 132, 72), c(60, 104, 58), c(190, 130, 230)),
             kDirtRoad, none,
             sky(c(96, 84, 160), c(236, 190, 176), Sky::Trees, c(96, 110, 120), Sky::Trees,
                 c(56, 82, 66)),
             {prop(K::Mushroom, c(206, 84, 86), c(236, 226, 206), 1.5f, 5),
              prop(K::Fence, c(120, 92, 70), kBark, 2.4f, 3),
              prop(K::RoundTree, c(96, 138, 92), kBark, 3.2f, 3)},
             c(236, 196, 252)),
        // Slime Hollow.
        look(kCaveFloor, std::nullopt, water,
             sky(c(30, 40, 38), c(70, 96, 84), Sky::Cave, c(56, 72, 66), Sky::Hills, c(42, 56, 50)),
             {prop(K::Crystal, c(120, 230, 200), c(60, 140, 120), 1.4f, 5),
              prop(K::Mushroom, c(90, 176, 150), c(210, 220, 200), 1.3f, 4),
              prop(K::Rock, c(84, 96, 90), c(60, 70, 66), 2.0f, 3)},
             c(150, 250, 220)),
        // Meadow Patrol: the meadow road's fields at dusk.
        look(kMeadow, std::nullopt, none,
             sky(c(46, 52, 110), c(244, 158, 112), Sky::Hills, c(96, 84, 120), Sky::Trees,
                 c(46, 74, 62), true),
             {prop(K::RoundTree, c(66, 122, 66), kBark, 3.6f, 4),
              prop(K::Fence, c(132, 100, 70), kBark, 2.6f, 6),
              prop(K::Lantern, c(76, 60, 48), c(252, 222, 150), 1.5f, 2)},
             c(252, 236, 160)),
    }};
}

}  // namespace quest_map_looks

// The reference stays valid until the program's static objects are destroyed, so callers may keep
// it or pointers into it. It is const because every caller shares the one table.
const std::array<QuestMapLook, kSampleQuestMapCount>& questMapLooks() {
    // A local static is initialised when control first passes here, and the language guarantees
    // that this happens once even if several threads arrive together. Later calls skip makeLooks()
    // altogether.
    static const std::array<QuestMapLook, kSampleQuestMapCount> looks =
        quest_map_looks::makeLooks();
    return looks;
}
