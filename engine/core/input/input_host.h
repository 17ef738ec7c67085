// What the local input asks of the application's window and displays. The application
// installs a host at set-up and removes it before it goes; without one the window counts as
// active (no application yet) and no pointer is read. Main thread only.
#pragma once

// The display the pointer is read against, in the main window's client area (px).
struct RPointerDisplay {
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    int logicalWidth = 0;  // display coordinates
    int logicalHeight = 0;
    bool hasWindow = false;  // the graphics adapter has a window: positions are scaled
};

class RInputHost {
public:
    virtual ~RInputHost() = default;
    // The main window is the foreground window; false for an application without an adapter.
    virtual bool isWindowActive() const = 0;
    // Display 1 when the render context has two or more displays, else display 0; false when
    // no render context exists.
    virtual bool pointerDisplay(RPointerDisplay& out) const = 0;
};

// Borrowed until replaced; null removes it.
void setInputHost(RInputHost* host);
RInputHost* inputHost();
// The host's answer, or true without a host.
bool inputWindowActive();
