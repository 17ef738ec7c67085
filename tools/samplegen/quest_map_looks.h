// How each sample quest's map looks: its ground, the strip its lanes run along, a strip of
// water or lava behind them, its sky, the scenery standing behind the back lane and the motes
// drifting over it. Listed in the order of the game's sample quest maps (sample_quest_maps.h).
//
// The program tests find the fighter, the foe and the area arrow on the screen by colour: the
// maps keep clear of the arrow's gold, the slime's green and flat fills whose channels are all
// multiples of 17.
#pragma once

#include <array>
#include <optional>

#include "game/stage/sample_quest_maps.h"
#include "tools/samplegen/scenery_art.h"

struct SceneryLook {
    PropKind kind = PropKind::Rock;
    Rgba main, second;
    float width = 0;  // world units; the height follows the picture's
    int count = 0;    // 0: none
};

enum class BackStrip { None, Water, Lava };

struct QuestMapLook {
    GroundLook ground;
    std::optional<GroundLook> lanes;  // the lanes' own strip (a road, a floor), or the ground
    BackStrip back = BackStrip::None;
    SkyLook sky;
    std::array<SceneryLook, 3> scenery{};
    Rgba mote;
    bool motesFall = false;  // snow and ash fall; sparks, pollen and wisps rise
};

// The campaign's nine, then the bonus quests' fifteen, then Slime Hollow and Meadow Patrol.
const std::array<QuestMapLook, kSampleQuestMapCount>& questMapLooks();
