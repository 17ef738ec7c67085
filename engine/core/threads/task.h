// A unit of work handed to another thread: post it to the queue of its target thread
// (postTask) and that thread runs it until it reports done. Tasks are counted objects; the
// queue holds one count while the task is queued. Any thread may create, post and wait.
#pragma once

#include <atomic>
#include <mutex>

#include "engine/core/memory/ref_counted.h"
#include "engine/core/threads/thread_id.h"

enum class RTaskState { Pending = 0, Done = 1 };

class RTask : public RRefCounted {
public:
    // Targets the main thread (0 while no main thread is recorded).
    RTask();
    explicit RTask(RThreadId targetThreadId) : targetThreadId_(targetThreadId) {}

    RThreadId targetThreadId() const { return targetThreadId_.load(std::memory_order_acquire); }
    void setTargetThreadId(RThreadId id) { targetThreadId_.store(id, std::memory_order_release); }

    RTaskState state() const;
    bool isDone() const { return state() == RTaskState::Done; }

    // Runs the task once under its lock and keeps the state it reports.
    RTaskState runOnce();

protected:
    // One step of the work; Pending asks to be run again on the next pass.
    virtual RTaskState run() = 0;

private:
    mutable std::recursive_mutex lock_;
    std::atomic<RThreadId> targetThreadId_;
    RTaskState state_ = RTaskState::Pending;
};
