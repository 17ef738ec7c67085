// The millisecond clock of the sound system: voices measure their play position with it and
// audio behaviours their delays and fades. Unsigned and wrapping; differences are taken
// unsigned. Tests put their own clock in its place. Main thread only.
#pragma once

#include <cstdint>

std::uint32_t soundClockMs();
// Null restores the platform clock.
void setSoundClockForTesting(std::uint32_t (*clock)());
