/*
 * Reads the platform's millisecond clock unless a replacement function has been set.
 */
#include "engine/sound/sound_clock.h"

#include "platform/clock.h"

namespace {
std::uint32_t (*g_clock)() = nullptr;
}

std::uint32_t soundClockMs() {
    return g_clock ? g_clock() : platform::getTimeMs();
}

void setSoundClockForTesting(std::uint32_t (*clock)()) {
    g_clock = clock;
}
