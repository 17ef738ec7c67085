// A window manager's view of the program under test: waits for this process to map a window
// with that title, measures its client area and asks it to close (WM_DELETE_WINDOW). It waits
// on the X server's events, without a time limit: stopWindowManagerWait() ends the wait (with
// nothing found) once the program has returned without showing the window. Kept apart from the
// tests because Xlib's macros clash with GoogleTest.
#pragma once

struct WindowSeen {
    bool found = false;
    int width = 0;
    int height = 0;
};

WindowSeen closeLikeAWindowManager(const char* title);
// Wakes a closeLikeAWindowManager() that is still waiting; harmless when none is.
void stopWindowManagerWait();
