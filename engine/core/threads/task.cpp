/*
 * Runs a task and reads its state under one recursive lock, so run() may query its own task's
 * state without deadlock.
 */
#include "engine/core/threads/task.h"

RTask::RTask() : targetThreadId_(mainThreadId()) {}

RTaskState RTask::state() const {
    std::lock_guard guard(lock_);
    return state_;
}

RTaskState RTask::runOnce() {
    std::lock_guard guard(lock_);
    state_ = run();
    return state_;
}
