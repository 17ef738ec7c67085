// Waits for something a network peer does, polling, up to a bound that only a broken link
// reaches: the tests wait for events, never for a fixed time.
#pragma once

#include <chrono>
#include <thread>

namespace net_test {
inline constexpr std::chrono::seconds kEventBound{60};

template <class Condition>
bool waitFor(Condition condition, std::chrono::milliseconds bound = kEventBound) {
    auto until = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
}  // namespace net_test
