/*
 * Hands out thread ids from an atomic counter that starts at 1, leaving 0 to mean none, and stores
 * the main thread's id.
 */
#include "engine/core/threads/thread_id.h"

#include <atomic>

namespace {
std::atomic<RThreadId> nextThreadId{1};
std::atomic<RThreadId> recordedMainThreadId{0};
}  // namespace

RThreadId currentThreadId() {
    // Initialised once per thread, on its first call; relaxed order is enough because only
    // uniqueness matters.
    thread_local const RThreadId id = nextThreadId.fetch_add(1, std::memory_order_relaxed);
    return id;
}

RThreadId mainThreadId() {
    return recordedMainThreadId.load(std::memory_order_acquire);
}

void setMainThreadId(RThreadId id) {
    recordedMainThreadId.store(id, std::memory_order_release);
}
