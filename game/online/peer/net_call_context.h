// An asynchronous request the matchmaking client starts and waits on, and the session layer
// completes: the guest's connect. Shared by whoever holds it; the state is read by any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

enum class LNetCallState : std::uint8_t {
    Idle = 0,
    Pending = 1,
    Succeeded = 2,
    NotSent = 3,  // a request that could not be sent at all
    Failed = 4,   // failed, or pending past its time-out
};

class LNetCallContext {
public:
    // timeoutMs: how long the request may stay pending; -1 for no limit.
    explicit LNetCallContext(std::int64_t timeoutMs = -1) : timeoutMs_(timeoutMs) {}

    LNetCallState state() const { return state_.load(std::memory_order_acquire); }
    void setState(LNetCallState state) { state_.store(state, std::memory_order_release); }
    // Becomes pending, timed from nowMs.
    void begin(std::uint64_t nowMs);
    // 0 unless pending; 1 while pending within the time-out; -1 once pending longer than it.
    int poll(std::uint64_t nowMs) const;

private:
    mutable std::mutex lock_;
    std::atomic<LNetCallState> state_{LNetCallState::Idle};
    std::int64_t timeoutMs_;
    std::uint64_t startMs_ = 0;  // guarded by lock_
};
