// Leak-checker suppressions for the platform tests. SDL opens a D-Bus connection whenever a
// subsystem starts, and libdbus keeps its read buffers until dbus_shutdown, which this SDL
// never calls.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
