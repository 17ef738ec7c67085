#include "engine/movie/movie_clock.h"

#include "platform/clock.h"

namespace {
std::uint32_t (*g_clock)() = nullptr;
}

std::uint32_t movieClockMs() {
    return g_clock ? g_clock() : platform::getTimeMs();
}

void setMovieClockForTesting(std::uint32_t (*clock)()) {
    g_clock = clock;
}
