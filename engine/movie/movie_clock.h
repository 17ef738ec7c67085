// The millisecond clock a movie without sound is timed by. Unsigned and wrapping; differences
// are taken unsigned. Tests put their own clock in its place. Main thread only.
#pragma once

#include <cstdint>

std::uint32_t movieClockMs();
// Null restores the platform clock.
void setMovieClockForTesting(std::uint32_t (*clock)());
