// Leak reports of the system libraries behind the test window (D-Bus, Mesa, X11) are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libX11.so\n"
           "leak:libSDL2\n";
}
