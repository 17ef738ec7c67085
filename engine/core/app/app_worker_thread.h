// The application's worker thread: about every 16.68 ms it lets the sound system update from
// the worker and runs its own task queue ("RAppWorkerThread's taskQueue"), so other threads can
// post work to it by its thread id. RAppBase starts it and stops it with requestQuit() and
// RThread::waitForExit().
#pragma once

#include <atomic>

#include "engine/core/threads/thread.h"

class RAppWorkerThread final : public RThread {
public:
    void requestQuit() { quit_.store(true, std::memory_order_release); }

protected:
    void run() override;

private:
    std::atomic<bool> quit_{false};
};
