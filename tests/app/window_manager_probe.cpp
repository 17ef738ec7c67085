#include "window_manager_probe.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {
// Windows of tests running beside this one come and go while the tree is walked: an X error
// about a vanished window is expected and ignored instead of ending the process.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Only this process's window counts: other test processes open windows with the same title.
bool ownedByThisProcess(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) != Success) {
        return false;
    }
    const bool owned = data && count == 1 && format == 32 &&
                       *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(getpid());
    if (data) XFree(data);
    return owned;
}

Window findWindow(Display* display, Window parent, const char* title) {
    Window root = 0, ignored = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0 && ownedByThisProcess(display, children[i])) {
                found = children[i];
            }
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
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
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
    XSetErrorHandler(previous);
    return seen;
}
