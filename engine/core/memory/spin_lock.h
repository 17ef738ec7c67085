// A lock for sections of a few instructions, such as an object pool's free-list step: an
// uncontended take and release cost one atomic exchange and one store, far less than a mutex.
// A waiter spins briefly, then yields its time slice until the holder is done. Not recursive.
// Any thread.
#pragma once

#include <atomic>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

class RSpinLock {
public:
    void lock() noexcept {
        while (held_.exchange(true, std::memory_order_acquire)) waitWhileHeld();
    }
    bool try_lock() noexcept {
        return !held_.load(std::memory_order_relaxed) &&
               !held_.exchange(true, std::memory_order_acquire);
    }
    void unlock() noexcept { held_.store(false, std::memory_order_release); }

private:
    void waitWhileHeld() noexcept {
        for (int spins = 0; held_.load(std::memory_order_relaxed); ++spins) {
            if (spins < 64) {
#if defined(__x86_64__)
                _mm_pause();
#endif
            } else {
                std::this_thread::yield();
            }
        }
    }

    std::atomic<bool> held_{false};
};
