// Asks the system loader about shared libraries. Any thread may call.
#pragma once

namespace platform {
// True when the loader can load the library by that name from its usual search path, which is
// never changed. A library that loads stays loaded: the program is about to use it, and
// unloading would drop what its dependencies set up when they were loaded.
bool canLoadSharedLibrary(const char* name);

// In sanitizer builds, keeps every library loaded so far mapped for the life of the process;
// elsewhere does nothing. The leak checker runs at exit and names each allocation by the
// library its stack passes through: a GL driver or vendor library that was unloaded before
// then (when the context or the video subsystem goes) leaves only unnamed frames, which no
// suppression can match. Called once a window's GL context exists.
void keepLoadedLibrariesForLeakReports();
}  // namespace platform
