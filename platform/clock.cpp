#include "platform/clock.h"

#include <chrono>

namespace platform {
namespace {
std::uint64_t elapsedUs() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration_cast<microseconds>(steady_clock::now() - start).count();
}
}  // namespace

std::uint32_t getTimeMs() { return static_cast<std::uint32_t>(elapsedUs() / 1000); }
std::uint64_t getTimeUs() { return elapsedUs(); }
}  // namespace platform
