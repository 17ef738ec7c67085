// Thread synchronisation built on the standard library: an auto-reset event (one waiter is
// released per signal and the event clears itself), a counting semaphore and a recursive lock.
// Any thread may use them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <semaphore>

using RRecursiveLock = std::recursive_mutex;
using RSemaphore = std::counting_semaphore<0x7fffffff>;

class RAutoResetEvent {
public:
    // Signals the event; it stays signalled until one wait consumes it.
    // Notifies under the lock, so a waiter that returns may destroy the event at once.
    void set() {
        std::lock_guard guard(lock_);
        signalled_ = true;
        wake_.notify_one();
    }
    void reset() {
        std::lock_guard guard(lock_);
        signalled_ = false;
    }
    void wait() {
        std::unique_lock guard(lock_);
        wake_.wait(guard, [this] { return signalled_; });
        signalled_ = false;
    }
    // False when the time ran out before the event was signalled.
    bool waitFor(std::chrono::milliseconds timeout) {
        std::unique_lock guard(lock_);
        if (!wake_.wait_for(guard, timeout, [this] { return signalled_; })) return false;
        signalled_ = false;
        return true;
    }

private:
    std::mutex lock_;
    std::condition_variable wake_;
    bool signalled_ = false;
};
