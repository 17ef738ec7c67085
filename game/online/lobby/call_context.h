// The state of one asynchronous call of the online session scenes: idle, running, done,
// failed or cancelled, with a time-out and a count of work still pending. A context starts
// done, so a poll of one never started finds nothing to wait for. Any thread.
#pragma once

#include <cstdint>
#include <mutex>

class CallContext {
public:
    enum State : std::int32_t { kIdle = 0, kRunning = 1, kDone = 2, kFailed = 3, kCancelled = 4 };

    State state() const;
    // Running again, from any state.
    void begin(std::int32_t timeoutMs = -1);
    // The end of a running call; a call that is not running keeps its state.
    void finish(bool succeeded);
    void cancel();
    void reset();
    std::int32_t timeoutMs() const;  // -1 for none
    void addPendingWork(int delta);
    int pendingWork() const;

private:
    mutable std::mutex lock_;
    State state_ = kDone;
    std::int32_t timeoutMs_ = -1;
    int pendingWork_ = 0;
};
