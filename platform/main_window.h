// The program's one top-level window with its OpenGL context: a compatibility context with
// 24-bit colour, a 16-bit depth buffer and double buffering, entry points loaded by GLEW.
// Window events reach the owner through MainWindowEvents while dispatchPendingEvent() runs.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/window_sizing.h"

namespace platform {
struct MainWindowEvents {
    // The user or the window manager asked to close the window.
    std::function<void()> closeRequested;
    // The client area now has this size (px).
    std::function<void(int width, int height)> resized;
    // The process was asked to end (SIGINT, SIGTERM or the session ending).
    std::function<void()> quitRequested;
    // The window may have lost what it showed (exposed, shown again or restored): the next
    // frame must be drawn.
    std::function<void()> exposed;
};

class MainWindow {
public:
    MainWindow() = default;
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the hidden window with that client size and its context (made current), and
    // stops SDL's text input. False at the first step that fails; what was made stays for
    // destroy(). error() says why.
    bool create(int width, int height);
    // Loads the GL entry points and extension flags for the current context (GLEW).
    bool loadGlEntryPoints();
    // Destroys the context and the window.
    void destroy();
    // Destroys the window alone; the context stays until destroy().
    void destroyWindow();
    bool hasWindow() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    void setEvents(MainWindowEvents events) { events_ = std::move(events); }
    void setTitle(std::u16string_view title);
    void show();
    bool isForeground() const;

    void clientSize(int& width, int& height) const;
    // Resizes the window so that its client area has that size; no change when it has it.
    void setClientSize(int width, int height);
    void position(int& x, int& y) const;
    void moveTo(int x, int y);
    void setSizingRule(const WindowSizingRule& rule) { sizingRule_ = rule; }
    const WindowSizingRule& sizingRule() const { return sizingRule_; }

    // Full screen on the desktop's display mode (width and height 0) or on a display mode of
    // that size; false when the display or the mode cannot be had.
    bool enterFullScreen(int width, int height);
    void leaveFullScreen();

    void swapBuffers();
    // Whether the window can be shown a part of its drawing buffer (showPart), which leaves the
    // buffer as drawn; known once the GL entry points are loaded.
    bool showsParts() const { return showsParts_; }
    // The window has the size it had at the last swap, which parts must be shown in.
    bool sizeKeptSinceSwap() const;
    // Copies that box of the drawing buffer (GL window coordinates, cut to the window) into
    // the window.
    void showPart(int x, int y, int width, int height);
    // Vertical sync on or off; false when the driver cannot switch it.
    bool setSwapInterval(bool vsync);

    // Called by the event pump.
    void handleEvent(const void* sdlEvent);

private:
    void applySizingRule(int width, int height);

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool showsParts_ = false;
    std::array<unsigned, 2> swappedSize_{};  // the drawable's, at the last swap
    bool videoStarted_ = false;
    MainWindowEvents events_;
    WindowSizingRule sizingRule_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    int requestedWidth_ = -1;
    int requestedHeight_ = -1;
    std::string error_;
};

// Takes one waiting event and hands it to the main window. False when none was waiting.
bool dispatchPendingEvent();
}  // namespace platform
