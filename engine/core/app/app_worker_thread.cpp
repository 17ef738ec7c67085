/*
 * Runs the worker's periodic pass: sleep out the rest of the period, let the registered sound
 * update its voices, then run the tasks queued for this thread.
 */
#include "engine/core/app/app_worker_thread.h"

#include <algorithm>

#include "engine/core/app/app_base.h"
#include "engine/core/app/frame_services.h"
#include "engine/core/threads/task_queue.h"

namespace {
constexpr double kPassPeriodMs = 16.68333341076427;

RAppClock g_workerSystemClock;
}  // namespace

std::uint32_t workerSleepMs(std::uint64_t nowUs, std::uint64_t lastWakeUs) {
    const double sinceWakeMs = static_cast<double>(nowUs - lastWakeUs) * 0.001;
    // 5 ms after the last wake 11.68 ms are left, which the cast truncates to 11.
    return static_cast<std::uint32_t>(std::clamp(kPassPeriodMs - sinceWakeMs, 1.0, kPassPeriodMs));
}

RAppWorkerThread::RAppWorkerThread(RAppClock* clock)
    : clock_(clock ? clock : &g_workerSystemClock) {}

void RAppWorkerThread::run() {
    // Built here rather than in the constructor, so that currentThreadId() gives the worker's own
    // id.
    RTaskQueue queue(currentThreadId(), u"RAppWorkerThread's taskQueue");
    std::uint64_t lastWakeUs = clock_->nowUs();
    while (!quit_.load(std::memory_order_acquire)) {
        clock_->sleepMs(workerSleepMs(clock_->nowUs(), lastWakeUs));
        lastWakeUs = clock_->nowUs();
        if (RFrameSound* sound = frameSound()) sound->updateVoicesFromWorker();
        queue.runAll();
    }
}
