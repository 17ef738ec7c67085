// The stage props' sample drawings: barrel, fence, box, tree, bamboo, mushroom, rock, fires, a
// mist, a standing stone, a light pillar and two code panels, each a small object drawn whole,
// shaken, flickering (the fires), cracked or broken into pieces by pose. Build-time only.
#pragma once

#include <cstdint>

#include "tools/samplegen/character_model.h"

enum class PropShape : std::uint8_t {
    Barrel,
    Fence,
    Box,
    Tree,
    Bamboo,
    Mushroom,
    Rock,
    SmallFire,
    SmallFire2,
    BigFire,
    Mist,
    Stone,
    Light,
    CodeSet,
    CodeIn,
};

CharacterArt propArt(PropShape shape);
