/*
 * Turns draws from the stage world's generator into percent tests, whole numbers and spreads.
 */
#include "game/objects/game_random.h"

#include <cmath>

#include "engine/core/util/random.h"
#include "game/objects/stage_world.h"

RRandomXor32& gameRandom() {
    return stageWorld().random();
}

bool randomPercent(int n) {
    return int(gameRandom().nextFloat() * 101.0f) < n;
}

int randomInt(int n) {
    // A negative n wraps: -1 gives the range 0..65535.
    const int limit = int(std::uint16_t(n));
    return int(gameRandom().nextFloat() * float(limit + 1));
}

float randomSpread(float a) {
    const float magnitude = std::fabs(a);
    return gameRandom().nextFloatClosed() * magnitude - magnitude / 2;
}
