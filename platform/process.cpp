#include "platform/process.h"

#include <SDL.h>

namespace platform {
void shutdownSystemServices() {
    SDL_Quit();
}
}  // namespace platform

// Leak reports of sanitizer builds: the session bus library (SDL never shuts it down), X11,
// SDL and Mesa's GL drivers keep records for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:_dri.so\nleak:libGLX_mesa.so\nleak:libX11.so\nleak:libSDL2\n";
}

// Sanitizer builds: the runtime's interception of __tls_get_addr (GCC 12, as up to GCC 13 and
// LLVM 16) takes a dynamic TLS block 16 bytes past a page boundary for one behind an old glibc's
// header and reads the allocator's chunk header before it as the block's range; the leak
// checker then crashes at exit scanning that range. Mesa's software renderer loads LLVM, whose
// TLS is dynamic, so it happens by chance in any GL program. The environment's ASAN_OPTIONS
// still override this. The test script sets the same.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
