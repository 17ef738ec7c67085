/*
 * Keeps the state, time-out and pending count of one call behind a mutex that each method holds
 * for its whole body.
 */
#include "game/online/lobby/call_context.h"

CallContext::State CallContext::state() const {
    std::lock_guard guard(lock_);
    return state_;
}

void CallContext::begin(std::int32_t timeoutMs) {
    std::lock_guard guard(lock_);
    state_ = kRunning;
    timeoutMs_ = timeoutMs;
}

void CallContext::finish(bool succeeded) {
    std::lock_guard guard(lock_);
    // Of finish() and cancel() on a running call, the first to take the lock decides; a late
    // finish cannot overwrite kCancelled.
    if (state_ == kRunning) state_ = succeeded ? kDone : kFailed;
}

void CallContext::cancel() {
    std::lock_guard guard(lock_);
    // A call that has already ended keeps its result.
    if (state_ == kRunning || state_ == kIdle) state_ = kCancelled;
}

void CallContext::reset() {
    std::lock_guard guard(lock_);
    state_ = kIdle;
    timeoutMs_ = -1;
    pendingWork_ = 0;
}

std::int32_t CallContext::timeoutMs() const {
    std::lock_guard guard(lock_);
    return timeoutMs_;
}

void CallContext::addPendingWork(int delta) {
    std::lock_guard guard(lock_);
    pendingWork_ += delta;
}

int CallContext::pendingWork() const {
    std::lock_guard guard(lock_);
    return pendingWork_;
}
