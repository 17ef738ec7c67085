// Per-thread task queues. Each queue is bound to one thread id and sits in one process-wide
// list, so a task is addressed by its target thread alone: postTask finds the queue of the
// task's target thread. The owning thread runs its queue with runAll; other threads only post
// and wait. The queue's owner creates and destroys it; tasks never run under the list lock.
//
//   RTaskQueue queue(currentThreadId(), u"Loader's taskQueue");
//   ... other threads: postTask(task) ...
//   queue.runAll();   // on the owning thread, once per pass
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "engine/core/threads/task.h"
#include "engine/core/threads/thread_id.h"

class RTaskQueue {
public:
    RTaskQueue(RThreadId threadId, std::u16string name);
    ~RTaskQueue();
    RTaskQueue(const RTaskQueue&) = delete;
    RTaskQueue& operator=(const RTaskQueue&) = delete;

    RThreadId threadId() const { return threadId_; }
    const std::u16string& name() const { return name_; }
    std::size_t pendingCount() const;

    // Queues the task when it targets this queue's thread; false otherwise.
    bool post(const RRef<RTask>& task);
    // Returns once the task is done (true) or the time-out in ms ran out (false; 0 waits
    // forever). On the task's own thread the task is run in place until it is done.
    bool wait(const RRef<RTask>& task, std::uint32_t timeoutMs);
    // Runs every queued task once, the newest first; done tasks leave the queue, pending ones
    // stay in order ahead of tasks posted meanwhile. Does nothing when called from inside a
    // task of this queue.
    void runAll();
    // Takes the task out of the queue without running it.
    void remove(const RTask* task);

private:
    friend bool postTask(const RRef<RTask>& task);
    void appendLocked(const RRef<RTask>& task) { tasks_.push_back(task); }

    RThreadId threadId_;
    std::u16string name_;
    std::vector<RRef<RTask>> tasks_;    // guarded by the queue-list lock
    std::vector<RRef<RTask>> running_;  // the pass runAll is working through, same lock
    std::atomic<bool> inRunAll_{false};
};

// The queue bound to that thread, or null. The pointer stays valid while its owner keeps the
// queue; a thread may always use the one of its own thread.
RTaskQueue* findTaskQueueByThread(RThreadId threadId);
// Posts to the queue of the task's target thread; false (the caller keeps the task) when that
// thread has no queue.
bool postTask(const RRef<RTask>& task);
// Waits on the queue of the task's target thread; false when it has none or on time-out.
bool waitTask(const RRef<RTask>& task, std::uint32_t timeoutMs);
