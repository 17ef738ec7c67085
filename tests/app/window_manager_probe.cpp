#include "window_manager_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// Windows of tests running beside this one come and go while the tree is walked: an X error
// about a vanished window is expected and ignored instead of ending the watcher.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The process whose window the watcher looks for.
pid_t g_owner = 0;
// Where the watcher says it watches (one byte), then what it saw.
int g_reportFd = -1;

void reportReady() {
    const char ready = 1;
    if (write(g_reportFd, &ready, 1) != 1) _exit(1);
}

// Only the owner's window counts: other test processes open windows with the same title.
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
    const bool owned =
        data && count == 1 && format == 32 &&
        *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(g_owner);
    if (data) XFree(data);
    return owned;
}

constexpr char kStopAtom[] = "AMBRELLE_WINDOW_MANAGER_STOP";
constexpr long kWatchedEvents = PropertyChangeMask | StructureNotifyMask;

bool isMapped(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Walks the tree for this process's mapped window with that title. Every window visited is
// watched, so a later change of its title or its mapping wakes the waiting loop.
Window findWindow(Display* display, Window parent, const char* title) {
    Window root = 0, ignored = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XSelectInput(display, children[i], kWatchedEvents);
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0 && ownedByThisProcess(display, children[i]) &&
                isMapped(display, children[i])) {
                found = children[i];
            }
            XFree(name);
        }
        if (!found) found = findWindow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

// Blocks until the window is there, or until the stop message (answers 0).
Window waitForWindow(Display* display, const char* title) {
    const Window root = DefaultRootWindow(display);
    const Atom stop = XInternAtom(display, kStopAtom, False);
    // Watch first, then look: a window made after the look announces itself.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    reportReady();
    Window window = findWindow(display, root, title);
    while (!window) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == ClientMessage && event.xclient.message_type == stop) return 0;
        if (event.type == CreateNotify) {
            XSelectInput(display, event.xcreatewindow.window, kWatchedEvents);
        }
        window = findWindow(display, root, title);
    }
    return window;
}

WindowSeen closeLikeAWindowManager(const char* title) {
    WindowSeen seen;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        reportReady();
        return seen;
    }
    XSetErrorHandler(ignoreXError);
    if (const Window window = waitForWindow(display, title)) {
        seen.found = true;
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

bool readWhole(int fd, void* into, std::size_t size) {
    ssize_t got;
    do {
        got = read(fd, into, size);
    } while (got < 0 && errno == EINTR);
    return got == ssize_t(size);
}

// Sends the stop message to a watcher that may still wait; harmless when none does.
void stopWaiting() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    const Window root = DefaultRootWindow(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = root;
    event.xclient.message_type = XInternAtom(display, kStopAtom, False);
    event.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureNotifyMask, &event);
    XCloseDisplay(display);
}

}  // namespace

// Forked while the test process has one thread, before the program starts SDL.
WindowManagerProbe::WindowManagerProbe(const char* title) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t owner = getpid();
    watcher_ = fork();
    if (watcher_ == 0) {
        close(fds[0]);
        g_owner = owner;
        g_reportFd = fds[1];
        const WindowSeen seen = closeLikeAWindowManager(title);
        const bool written = write(fds[1], &seen, sizeof seen) == ssize_t(sizeof seen);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    resultFd_ = fds[0];
    if (watcher_ < 0) {
        close(resultFd_);
        resultFd_ = -1;
        return;
    }
    // Once the watcher watches, a stop message can no longer pass it by.
    char ready = 0;
    readWhole(resultFd_, &ready, 1);
}

WindowManagerProbe::~WindowManagerProbe() {
    finish();
}

WindowSeen WindowManagerProbe::finish() {
    WindowSeen seen;
    if (watcher_ <= 0) return seen;
    stopWaiting();
    if (!readWhole(resultFd_, &seen, sizeof seen)) seen = WindowSeen{};
    close(resultFd_);
    resultFd_ = -1;
    int status = 0;
    waitpid(watcher_, &status, 0);
    watcher_ = -1;
    return seen;
}
