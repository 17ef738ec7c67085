// Thread identity. Any thread may call.
#pragma once

#include <cstdint>

namespace platform {
// The kernel's id of the calling thread; never 0, unique among the process's live threads.
std::uint32_t currentThreadId();
}  // namespace platform

namespace platform {
// Releases what the window, audio and event services hold process-wide. Call once at the end,
// after every window and device is closed.
void shutdownSystemServices();
}  // namespace platform
