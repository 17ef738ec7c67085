#include "platform/process.h"

#include <SDL.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {
std::uint32_t currentThreadId() {
    thread_local const auto id = static_cast<std::uint32_t>(::syscall(SYS_gettid));
    return id;
}

void shutdownSystemServices() { SDL_Quit(); }
}  // namespace platform

// Leak reports of sanitizer builds: the session bus library and Mesa's GL drivers keep records
// for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:_dri.so\n";
}
