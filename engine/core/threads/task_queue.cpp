/*
 * Keeps a process-wide list of queues and moves tasks through them. Posting appends to tasks_;
 * runAll swaps that array into running_, works through it with the lock released around each task,
 * and merges what is still pending back into tasks_. One mutex covers the list and both arrays, so
 * helpers named Locked expect the caller to hold it already. The mutex is not recursive, so code
 * holding it must not call the public functions here.
 */
#include "engine/core/threads/task_queue.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace {
// Guards the list of queues and every queue's task arrays. Tasks never run under it, so a task
// may post, wait or start threads freely.
std::mutex& taskQueueListLock() {
    // Built on first use, so a queue constructed during static initialisation still finds a ready
    // lock.
    static std::mutex lock;
    return lock;
}
std::vector<RTaskQueue*>& taskQueues() {
    static std::vector<RTaskQueue*> queues;
    return queues;
}

RTaskQueue* findLocked(RThreadId threadId) {
    for (RTaskQueue* queue : taskQueues())
        if (queue->threadId() == threadId) return queue;
    return nullptr;
}
}  // namespace

RTaskQueue::RTaskQueue(RThreadId threadId, std::u16string name)
    : threadId_(threadId), name_(std::move(name)) {
    std::lock_guard guard(taskQueueListLock());
    taskQueues().push_back(this);
}

RTaskQueue::~RTaskQueue() {
    std::vector<RRef<RTask>> dropped;
    {
        std::lock_guard guard(taskQueueListLock());
        std::erase(taskQueues(), this);
        dropped.swap(tasks_);
    }
    // The tasks' destructors run here, outside the lock.
}

std::size_t RTaskQueue::pendingCount() const {
    std::lock_guard guard(taskQueueListLock());
    std::size_t count = tasks_.size();
    for (const RRef<RTask>& task : running_) count += task ? 1 : 0;
    return count;
}

bool RTaskQueue::post(const RRef<RTask>& task) {
    if (!task || task->targetThreadId() != threadId_) return false;
    std::lock_guard guard(taskQueueListLock());
    appendLocked(task);
    return true;
}

void RTaskQueue::remove(const RTask* task) {
    // Declared before the guard, so it is destroyed after the unlock; a task destructor may then
    // use the queues without deadlock.
    RRef<RTask> removed;  // released after the lock
    std::lock_guard guard(taskQueueListLock());
    auto found = std::find_if(tasks_.begin(), tasks_.end(),
                              [task](const RRef<RTask>& queued) { return queued.get() == task; });
    if (found != tasks_.end()) {
        removed = std::move(*found);
        tasks_.erase(found);
        return;
    }
    // The slot is emptied, not erased, because runAll walks running_ by index while the lock is
    // free between tasks.
    for (RRef<RTask>& queued : running_)
        if (queued.get() == task) {
            removed = std::move(queued);
            return;
        }
}

void RTaskQueue::runAll() {
    // The flag stays set for the whole pass, so a nested call from a task returns here and leaves
    // running_ alone.
    if (inRunAll_.exchange(true)) return;
    {
        std::lock_guard guard(taskQueueListLock());
        running_.swap(tasks_);
    }
    // Newest first. Each task is taken under the lock, so remove() may drop one that has not
    // run yet.
    for (std::size_t i = running_.size(); i-- > 0;) {
        RRef<RTask> task;
        {
            std::lock_guard guard(taskQueueListLock());
            // This copy keeps the task alive while it runs unlocked, even if remove() empties the
            // slot meanwhile.
            task = running_[i];
        }
        if (!task || task->runOnce() != RTaskState::Done) continue;
        std::lock_guard guard(taskQueueListLock());
        // The slot may have been emptied by remove() during the run, so it is compared again under
        // the lock.
        if (running_[i] == task) running_[i].reset();
    }
    {
        // Tasks still pending go back ahead of those posted during the pass.
        std::lock_guard guard(taskQueueListLock());
        // With running_ = A, null, C and D posted during the pass, tasks_ ends up as A, C, D.
        std::erase(running_, nullptr);
        running_.insert(running_.end(), std::make_move_iterator(tasks_.begin()),
                        std::make_move_iterator(tasks_.end()));
        tasks_.swap(running_);
        running_.clear();
    }
    inRunAll_.store(false);
}

bool RTaskQueue::wait(const RRef<RTask>& task, std::uint32_t timeoutMs) {
    if (!task) return false;
    const bool onOwnThread = currentThreadId() == task->targetThreadId();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (task->isDone()) return true;
        if (timeoutMs != 0 &&
            std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return false;
        // Another thread can only poll; running the task here would move its work off the target
        // thread.
        if (!onOwnThread) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // A task finished here may still sit in the queue, and the next runAll would run it again.
        if (task->runOnce() == RTaskState::Done) remove(task.get());
    }
}

RTaskQueue* findTaskQueueByThread(RThreadId threadId) {
    std::lock_guard guard(taskQueueListLock());
    return findLocked(threadId);
}

bool postTask(const RRef<RTask>& task) {
    if (!task) return false;
    // Held across both lookup and append, so the queue cannot leave the list and be destroyed in
    // between.
    std::lock_guard guard(taskQueueListLock());
    RTaskQueue* queue = findLocked(task->targetThreadId());
    if (!queue) return false;
    queue->appendLocked(task);
    return true;
}

bool waitTask(const RRef<RTask>& task, std::uint32_t timeoutMs) {
    if (!task) return false;
    RTaskQueue* queue = findTaskQueueByThread(task->targetThreadId());
    return queue && queue->wait(task, timeoutMs);
}
