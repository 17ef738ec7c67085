#include "engine/core/app/app_worker_thread.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/app/frame_services.h"
#include "engine/core/threads/task_queue.h"
#include "platform/clock.h"

namespace {
constexpr double kPassPeriodMs = 16.68333341076427;
}

void RAppWorkerThread::run() {
    RTaskQueue queue(currentThreadId(), u"RAppWorkerThread's taskQueue");
    std::uint64_t lastWakeUs = platform::getTimeUs();
    while (!quit_.load(std::memory_order_acquire)) {
        const double sinceWakeMs = static_cast<double>(platform::getTimeUs() - lastWakeUs) * 0.001;
        // A pass that overran still sleeps 1 ms.
        const double sleepMs = std::clamp(kPassPeriodMs - sinceWakeMs, 1.0, kPassPeriodMs);
        platform::sleepMs(static_cast<std::uint32_t>(sleepMs));
        lastWakeUs = platform::getTimeUs();
        if (RFrameSound* sound = frameSound()) sound->updateVoicesFromWorker();
        queue.runAll();
    }
}
