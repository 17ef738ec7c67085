// Monotonic process clocks.
#pragma once

#include <cstdint>

namespace platform {
// Milliseconds since an arbitrary start; wraps after 49.7 days.
std::uint32_t getTimeMs();
// Microseconds since an arbitrary start.
std::uint64_t getTimeUs();
}  // namespace platform
