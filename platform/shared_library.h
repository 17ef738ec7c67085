// Asks the system loader about shared libraries. Any thread may call.
#pragma once

namespace platform {
// True when the loader can load the library by that name from its usual search path, which is
// never changed. A library that loads stays loaded: the program is about to use it, and
// unloading would drop what its dependencies set up when they were loaded.
bool canLoadSharedLibrary(const char* name);
}  // namespace platform
