/*
 * Reads a monotonic clock, counted from the first time query, and sleeps; changing the system time
 * does not disturb the readings.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

#include "platform/host_info.h"

namespace platform {
namespace {
std::uint64_t elapsedUs() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration_cast<microseconds>(steady_clock::now() - start).count();
}
}  // namespace

// The cast wraps to 0 after 2^32 ms, about 49.7 days.
std::uint32_t getTimeMs() { return static_cast<std::uint32_t>(elapsedUs() / 1000); }
std::uint64_t getTimeUs() { return elapsedUs(); }

void sleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void sleepShortest() {
    if (isWindowsVersionOrGreater(6, 0, 0)) {
        std::this_thread::yield();
    } else {
        sleepMs(1);
    }
}
}  // namespace platform
