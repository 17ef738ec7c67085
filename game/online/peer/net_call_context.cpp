#include "game/online/peer/net_call_context.h"

void LNetCallContext::begin(std::uint64_t nowMs) {
    std::lock_guard guard(lock_);
    startMs_ = nowMs;
    setState(LNetCallState::Pending);
}

int LNetCallContext::poll(std::uint64_t nowMs) const {
    if (state() != LNetCallState::Pending) return 0;
    std::lock_guard guard(lock_);
    if (timeoutMs_ < 0) return 1;
    // Unsigned: a clock that stepped back reads as a long wait, never as a negative one.
    const std::uint64_t elapsed = nowMs - startMs_;
    return elapsed > static_cast<std::uint64_t>(timeoutMs_) ? -1 : 1;
}
