/*
 * Holds two process-wide atomics, the error code and a reset hook, so any thread can read or set
 * them without a lock.
 */
#include "game/online/session/net_online_globals.h"

namespace net_online_globals {
std::atomic<std::int32_t> errorCode{kNoNetworkError};
std::atomic<void (*)()> resetHook{nullptr};
}  // namespace net_online_globals

std::int32_t networkErrorCode() {
    return net_online_globals::errorCode.load(std::memory_order_acquire);
}

void recordNetworkError() {
    net_online_globals::errorCode.store(0, std::memory_order_release);
}

void resetOnlineGlobals() {
    net_online_globals::errorCode.store(kNoNetworkError, std::memory_order_release);
    // Loaded once so the null test and the call use the same pointer.
    if (auto hook = net_online_globals::resetHook.load(std::memory_order_acquire)) hook();
}

void setOnlineGlobalsResetHook(void (*hook)()) {
    net_online_globals::resetHook.store(hook, std::memory_order_release);
}
