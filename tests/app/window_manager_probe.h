// A window manager's view of the program under test: waits up to 30 s for a window with that
// title, measures its client area and asks it to close (WM_DELETE_WINDOW). Kept apart from
// the tests because Xlib's macros clash with GoogleTest.
#pragma once

struct WindowSeen {
    bool found = false;
    int width = 0;
    int height = 0;
};

WindowSeen closeLikeAWindowManager(const char* title);
