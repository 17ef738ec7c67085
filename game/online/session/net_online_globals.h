// The process-wide values of online play outside the manager and the session record.
#pragma once

#include <atomic>
#include <cstdint>

// -1 while no network error is recorded; 0 once one is (a failed lobby creation, a failed join
// of the host's game session). The error scene turns a recorded error into the manager's fatal
// flag, so the exit path logs off instead of returning to the service menu.
inline constexpr std::int32_t kNoNetworkError = -1;
std::int32_t networkErrorCode();
void recordNetworkError();

// Forgets the recorded network error. The lobby manager's shared results are cleared by the
// hook it installs (none by default).
void resetOnlineGlobals();
void setOnlineGlobalsResetHook(void (*hook)());
