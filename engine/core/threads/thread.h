// Engine threads. Derive from RThread, override run() and start() it; the thread keeps its
// own count while it runs. When run() returns, the thread posts a ThreadDelayReleaseTask to
// the main thread, which joins it and drops that count, so nobody has to join a thread just
// to free it. An owner that needs the result calls waitForExit(), which keeps serving the
// caller's own task queue so the waited-for thread can post to it without a deadlock.
//
//   class Loader : public RThread { void run() override { ... } };
//   RRef<Loader> loader = makeRef<Loader>();
//   if (loader->start(u"Loader", 0, 0) == 0) { ... could not create the thread ... }
//   loader->waitForExit();
#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>
#include <thread>

#include "engine/core/memory/ref_counted.h"
#include "engine/core/threads/task.h"
#include "engine/core/threads/thread_id.h"

class RAutoResetEvent;

class RThread : public RRefCounted {
public:
    // Starts run() on a new thread and returns once that thread is running; the result is the
    // new thread's id, 0 when it could not be created. The name defaults to "RThread"; the
    // priority and stack size (bytes, 0 = default) are accepted for callers' sake, the
    // system's defaults apply.
    RThreadId start(std::u16string_view name, int priority, std::size_t stackSize);
    // Returns once run() has returned, running the caller's task queue meanwhile.
    void waitForExit();

    bool isStarted() const { return started_.load(std::memory_order_acquire); }
    bool isRunning() const { return running_.load(std::memory_order_acquire); }
    RThreadId threadId() const { return threadId_.load(std::memory_order_acquire); }
    std::u16string_view name() const { return name_; }

protected:
    RThread() = default;
    // Joins the thread; a thread dropping its own last count is detached instead.
    ~RThread() override;
    virtual void run() = 0;

private:
    static void threadEntry(RRef<RThread> self, RAutoResetEvent* started);

    std::atomic<bool> started_{false};
    std::atomic<bool> running_{false};
    std::atomic<RThreadId> threadId_{0};
    std::u16string name_;
    std::thread thread_;
};

// Joins a finished thread on the main thread and drops its count.
class ThreadDelayReleaseTask final : public RTask {
public:
    explicit ThreadDelayReleaseTask(RRef<RThread> thread) : thread_(std::move(thread)) {}

protected:
    RTaskState run() override;

private:
    RRef<RThread> thread_;
};
