#include "engine/core/threads/thread.h"

#include <string>
#include <system_error>
#include <utility>

#include "engine/core/threads/sync.h"
#include "engine/core/threads/task_queue.h"

RThreadId RThread::start(std::u16string_view name, int priority, std::size_t stackSize) {
    if (isStarted()) return 0;
    name_ = name.empty() ? std::u16string(u"RThread") : std::u16string(name);
    RAutoResetEvent started;
    // Marked before the thread exists: a thread that ends at once may be released on another
    // thread before this returns, and its destructor must then join it.
    started_.store(true, std::memory_order_release);
    try {
        thread_ = std::thread(&RThread::threadEntry, RRef<RThread>(this), &started);
    } catch (const std::system_error&) {
        started_.store(false, std::memory_order_release);
        return 0;
    }
    // The new thread has its id and its running flag once this returns.
    started.wait();
    return threadId();
}

void RThread::threadEntry(RRef<RThread> self, RAutoResetEvent* started) {
    self->threadId_.store(currentThreadId(), std::memory_order_release);
    self->running_.store(true, std::memory_order_release);
    started->set();
    self->run();
    self->running_.store(false, std::memory_order_release);
    // The thread hands its own count to the task, so the last count always goes on the main
    // thread (keeping a copy here would race the task: whichever dropped last would destroy the
    // object). When the main thread has no queue (shutdown), the task is dropped here with the
    // count, and the destructor detaches the thread. Nothing touches the object after this.
    postTask(RRef<RTask>(new ThreadDelayReleaseTask(std::move(self))));
}

void RThread::waitForExit() {
    while (isRunning()) {
        if (RTaskQueue* queue = findTaskQueueByThread(currentThreadId())) queue->runAll();
        std::this_thread::yield();
    }
}

RThread::~RThread() {
    if (!isStarted()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
    } else {
        waitForExit();
        if (thread_.joinable()) thread_.join();
    }
    started_.store(false, std::memory_order_release);
    threadId_.store(0, std::memory_order_release);
}

RTaskState ThreadDelayReleaseTask::run() {
    if (thread_) thread_->waitForExit();
    thread_.reset();
    return RTaskState::Done;
}
