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
