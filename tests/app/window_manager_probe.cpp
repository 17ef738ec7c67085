#include "window_manager_probe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {
Window findWindow(Display* display, Window parent, const char* title) {
    Window root = 0, ignored = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0) found = children[i];
            XFree(name);
        }
        if (!found) found = findWindow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

WindowSeen closeLikeAWindowManager(const char* title) {
    WindowSeen seen;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return seen;
    Window window = 0;
    for (int tries = 0; tries < 300 && !window; ++tries) {
        window = findWindow(display, DefaultRootWindow(display), title);
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (window) {
        seen.found = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a few frames
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        seen.width = attributes.width;
        seen.height = attributes.height;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return seen;
}
