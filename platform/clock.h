// Monotonic process clocks and short sleeps. Any thread may call.
#pragma once

#include <cstdint>

namespace platform {
// Milliseconds since an arbitrary start; wraps after 49.7 days.
std::uint32_t getTimeMs();
// Microseconds since an arbitrary start; 64 bits do not wrap in the life of a process.
std::uint64_t getTimeUs();
// Sleeps the calling thread for about that many milliseconds.
void sleepMs(std::uint32_t ms);
// Gives up the rest of the calling thread's time slice: a yield on any host of the Vista class
// or newer, else a 1 ms sleep.
void sleepShortest();
}  // namespace platform
