#include "engine/core/app/app_worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/app/app_base.h"
#include "engine/core/threads/task_queue.h"

namespace {
// A clock that never sleeps: a sleep only moves time on, and every reading costs passUs, so a
// worker pass (from one reading after waking to the next) takes exactly passUs.
class StepClock : public RAppClock {
public:
    explicit StepClock(std::uint64_t passUs) : passUs_(passUs) {}
    std::uint64_t nowUs() override { return now_.fetch_add(passUs_); }
    void sleepMs(std::uint32_t ms) override {
        now_ += std::uint64_t(ms) * 1000;
        std::lock_guard lock(sleepsLock_);
        sleeps_.push_back(ms);
    }
    std::vector<std::uint32_t> sleeps() {
        std::lock_guard lock(sleepsLock_);
        return sleeps_;
    }

private:
    const std::uint64_t passUs_;
    std::atomic<std::uint64_t> now_{1'000'000};
    std::mutex sleepsLock_;
    std::vector<std::uint32_t> sleeps_;
};

struct RecordThread : RTask {
    using RTask::RTask;
    RTaskState run() override {
        ranOn = currentThreadId();
        return RTaskState::Done;
    }
    std::atomic<RThreadId> ranOn{0};
};
}  // namespace

TEST(workerSleepMs, WhatIsLeftOfThePeriodTruncatedWithinOneTo16) {
    const struct {
        std::uint64_t sinceWakeUs;
        std::uint32_t ms;
    } cases[] = {{0, 16},     {683, 16},   {684, 15},   {5000, 11},        {15'683, 1},
                 {16'000, 1}, {16'684, 1}, {30'000, 1}, {1'000'000'000, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(workerSleepMs(7'000'000 + c.sinceWakeUs, 7'000'000), c.ms) << c.sinceWakeUs;
    }
}

// Each pass sleeps what is left of the period after the pass's own time, and a task posted to
// the worker's thread runs on the worker.
TEST(RAppWorkerThread, PacesItsPassesAndRunsTasksPostedToItsThread) {
    const struct {
        std::uint64_t passUs;
        std::uint32_t sleepMs;
    } cases[] = {{0, 16}, {5000, 11}, {16'000, 1}, {40'000, 1}};
    for (const auto& c : cases) {
        StepClock clock(c.passUs);
        auto worker = makeRef<RAppWorkerThread>(&clock);
        const RThreadId id = worker->start(u"RAppWorkerThread", 1, 0);
        ASSERT_NE(id, 0u);
        auto task = makeRef<RecordThread>(id);
        // The worker's queue exists once its loop has begun.
        while (!postTask(task)) std::this_thread::yield();
        while (!task->isDone()) std::this_thread::yield();
        EXPECT_EQ(task->ranOn.load(), id);
        worker->requestQuit();
        worker->waitForExit();
        const std::vector<std::uint32_t> sleeps = clock.sleeps();
        ASSERT_FALSE(sleeps.empty());
        for (std::uint32_t ms : sleeps) ASSERT_EQ(ms, c.sleepMs) << c.passUs;
    }
}
