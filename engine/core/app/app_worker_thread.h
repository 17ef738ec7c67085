// The application's worker thread: about every 16.68 ms it lets the sound system update from
// the worker and runs its own task queue ("RAppWorkerThread's taskQueue"), so other threads can
// post work to it by its thread id. RAppBase starts it with its clock and stops it with
// requestQuit() and RThread::waitForExit().
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/threads/thread.h"

class RAppClock;

// Milliseconds the worker sleeps before its next pass: what is left of the 16.68 ms period
// since it last woke, truncated, within 1..16; a pass that overran still sleeps 1 ms.
std::uint32_t workerSleepMs(std::uint64_t nowUs, std::uint64_t lastWakeUs);

class RAppWorkerThread final : public RThread {
public:
    // The clock is borrowed for the thread's life; null takes the system clock.
    explicit RAppWorkerThread(RAppClock* clock = nullptr);

    void requestQuit() { quit_.store(true, std::memory_order_release); }

protected:
    void run() override;

private:
    RAppClock* clock_;
    std::atomic<bool> quit_{false};
};
