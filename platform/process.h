// Process-wide system services. Main thread only.
#pragma once

namespace platform {
// Releases what the window, audio and event services hold process-wide. Call once at the end,
// after every window and device is closed.
void shutdownSystemServices();
}  // namespace platform
