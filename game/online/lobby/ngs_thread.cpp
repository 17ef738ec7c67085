/*
 * One worker thread sleeps until a job is posted, runs it outside the lock and then wakes the
 * waiters; the job number itself marks the worker as taken.
 */
#include "game/online/lobby/ngs_thread.h"

#include <system_error>

namespace RNet {
NgsThread::NgsThread(Runner runner) : runner_(std::move(runner)) {}

NgsThread::~NgsThread() {
    stop();
}

bool NgsThread::start() {
    if (thread_.joinable()) return true;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool NgsThread::post(int job) {
    std::lock_guard guard(lock_);
    if (job == 0 || job_ != 0 || stopping_ || !thread_.joinable()) return false;
    job_ = job;
    work_.notify_one();
    return true;
}

bool NgsThread::holdsJob() const {
    std::lock_guard guard(lock_);
    return job_ != 0;
}

void NgsThread::waitIdle() {
    if (isWorker()) return;
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return job_ == 0; });
}

void NgsThread::stop() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
        work_.notify_one();
    }
    // A thread cannot join itself, so a stop from within a job only sets the flag.
    if (thread_.joinable() && !isWorker()) thread_.join();
}

void NgsThread::run() {
    std::unique_lock guard(lock_);
    for (;;) {
        work_.wait(guard, [this] { return job_ != 0 || stopping_; });
        // The stop flag alone does not end the loop: a job posted before the stop still runs
        // first.
        if (job_ == 0) break;
        const int job = job_;
        guard.unlock();
        runner_(job);
        guard.lock();
        // Cleared only after the runner returns, so post() refuses and waitIdle() waits through
        // the whole run.
        job_ = 0;
        idle_.notify_all();
    }
}
}  // namespace RNet
