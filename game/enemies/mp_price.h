// The price of an MP-gated move: MP becomes the smaller of max MP and MP minus the price, never
// below empty (a gauge drained since the move checked it is not taken negative). Main thread
// only.
#pragma once

#include <algorithm>

#include "game/objects/character.h"

inline void spendMpPrice(LCharacter& c, int price) {
    c.mp = std::int16_t(std::max(0, std::min<int>(c.maxMp, c.mp - price)));
}
