// A window manager's view of the program under test: a child process waits for this process
// to map a window with that title, measures its client area and asks it to close
// (WM_DELETE_WINDOW). It waits on the X server's events, without a time limit. The watcher is
// a process of its own because Xlib's error handler is process-wide and the program's SDL and
// GL driver swap it while they start: windows of parallel tests vanish while the tree is
// walked, and the errors about them must never reach the program's handler. Kept apart from
// the tests because Xlib's macros clash with GoogleTest.
//
//   WindowManagerProbe probe("Ambrelle");   // before the program opens its window
//   programEntry();
//   WindowSeen seen = probe.finish();       // also ends a wait for a window never shown
#pragma once

#include <sys/types.h>

struct WindowSeen {
    bool found = false;
    int width = 0;
    int height = 0;
};

class WindowManagerProbe {
public:
    explicit WindowManagerProbe(const char* title);
    ~WindowManagerProbe();
    WindowManagerProbe(const WindowManagerProbe&) = delete;
    WindowManagerProbe& operator=(const WindowManagerProbe&) = delete;

    // Wakes the watcher if it still waits, and answers what it saw.
    WindowSeen finish();

private:
    pid_t watcher_ = -1;
    int resultFd_ = -1;
};
