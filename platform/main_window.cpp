/*
 * Owns one SDL window and its OpenGL context, and turns SDL's events into the owner's callbacks.
 * create() has to succeed before loadGlEntryPoints(), which also decides whether parts of the
 * buffer can be shown; swapBuffers() then records the drawable size that showPart() cuts to.
 * dispatchPendingEvent() finds the window through g_mainWindow, and handleEvent() passes a size
 * change to applySizingRule() before the owner hears of it. A correction goes out through
 * setClientSize(), whose remembered size lets the resulting event pass without being corrected
 * again.
 */
#include "platform/main_window.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/shared_library.h"
#include "platform/utf8.h"

// Last: Xlib's macros must not reach the headers above.
#include <GL/glxew.h>

namespace platform {
namespace {
// Not owned: create() sets it and destroy() clears it, so events polled outside that span are
// taken and dropped.
MainWindow* g_mainWindow = nullptr;

// The header keeps the window as an opaque pointer, so that no SDL type reaches its includers.
SDL_Window* sdlWindow(void* window) {
    return static_cast<SDL_Window*>(window);
}

// Which border a size change looks like: the window manager moves the far edges.
int edgeOfChange(int oldWidth, int oldHeight, int width, int height) {
    // From 800x600, a change to 900x600 reads as the right border, 800x650 as the bottom and
    // 900x650 as the corner between them.
    if (width != oldWidth && height != oldHeight) return kEdgeBottomRight;
    if (width != oldWidth) return kEdgeRight;
    if (height != oldHeight) return kEdgeBottom;
    return 0;
}
}  // namespace

// An earlier destroy() does no harm, since each of its steps checks its own state first.
MainWindow::~MainWindow() {
    destroy();
}

bool MainWindow::create(int width, int height) {
    error_.clear();
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        // Remembered apart from the window, so that a second create() after a failure does not
        // start video again and destroy() balances the start exactly once.
        videoStarted_ = true;
    }
    // Version 1.0 asks for the newest compatibility context the driver has, however old.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // SDL chooses the window's visual from these when it creates the window, so they must be set
    // before SDL_CreateWindow. The sizes are minimums.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error_ = SDL_GetError();
        return false;
    }
    g_mainWindow = this;
    // The first size event is compared with this size to tell which border moved.
    lastWidth_ = width;
    lastHeight_ = height;

    context_ = SDL_GL_CreateContext(sdlWindow(window_));
    if (!context_ || SDL_GL_MakeCurrent(sdlWindow(window_), context_) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    keepLoadedLibrariesForLeakReports();
    SDL_StopTextInput();
    return true;
}

bool MainWindow::loadGlEntryPoints() {
    const GLenum result = glewInit();
    // Without a current GLX display, as under EGL, the X calls behind showPart() and
    // drawableSize() have nothing to work on, so parts stay off even if the extension is reported.
    showsParts_ = result == GLEW_OK && GLXEW_MESA_copy_sub_buffer && glXGetCurrentDisplay();
    if (result == GLEW_OK) return true;
    error_ = reinterpret_cast<const char*>(glewGetErrorString(result));
    return false;
}

void MainWindow::destroyWindow() {
    if (!window_) return;
    SDL_DestroyWindow(sdlWindow(window_));
    // Cleared so that destroy() does not destroy the window again and the methods that test
    // window_ do nothing from here on.
    window_ = nullptr;
}

void MainWindow::destroy() {
    showsParts_ = false;
    // Teardown runs backwards through create(): the context is released and deleted, then the
    // window goes, then the video subsystem both depend on.
    if (context_) {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    destroyWindow();
    // Another MainWindow may have registered since; its registration must survive this one's end.
    if (g_mainWindow == this) g_mainWindow = nullptr;
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

void MainWindow::setTitle(std::u16string_view title) {
    if (window_) SDL_SetWindowTitle(sdlWindow(window_), toUtf8(title).c_str());
}

void MainWindow::show() {
    if (window_) SDL_ShowWindow(sdlWindow(window_));
}

bool MainWindow::isForeground() const {
    return window_ && (SDL_GetWindowFlags(sdlWindow(window_)) & SDL_WINDOW_INPUT_FOCUS);
}

void MainWindow::clientSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(sdlWindow(window_), &width, &height);
}

void MainWindow::setClientSize(int width, int height) {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow(window_), &w, &h);
    // Asking for the present size would raise no size event, and the remembered request would then
    // linger and exempt a later drag to that size from the sizing rule.
    if (w == width && h == height) return;
    requestedWidth_ = width;
    requestedHeight_ = height;
    SDL_SetWindowSize(sdlWindow(window_), width, height);
}

void MainWindow::position(int& x, int& y) const {
    x = y = 0;
    if (window_) SDL_GetWindowPosition(sdlWindow(window_), &x, &y);
}

void MainWindow::moveTo(int x, int y) {
    if (window_) SDL_SetWindowPosition(sdlWindow(window_), x, y);
}

bool MainWindow::enterFullScreen(int width, int height) {
    if (!window_) return false;
    if (width <= 0 || height <= 0) {
        return SDL_SetWindowFullscreen(sdlWindow(window_), SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    const int display = SDL_GetWindowDisplayIndex(sdlWindow(window_));
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    if (display < 0 || !SDL_GetClosestDisplayMode(display, &wanted, &closest)) return false;
    // SDL may offer a larger mode than the one asked for: 800x600 on a display whose nearest mode
    // is 1024x768 is refused here instead of shown at the wrong size.
    if (closest.w != width || closest.h != height) return false;
    // SDL_WINDOW_FULLSCREEN switches to the mode stored with the window, so the mode has to be
    // stored first.
    if (SDL_SetWindowDisplayMode(sdlWindow(window_), &closest) != 0) return false;
    return SDL_SetWindowFullscreen(sdlWindow(window_), SDL_WINDOW_FULLSCREEN) == 0;
}

void MainWindow::leaveFullScreen() {
    if (window_) SDL_SetWindowFullscreen(sdlWindow(window_), 0);
}

namespace {
// The size of the current drawable as the X server has it now.
std::array<unsigned, 2> drawableSize() {
    // XGetGeometry waits for the server's answer, a round trip per call; callers test showsParts_
    // first.
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(glXGetCurrentDisplay(), glXGetCurrentDrawable(), &root, &x, &y, &width, &height,
                 &border, &depth);
    return {width, height};
}
}  // namespace

void MainWindow::swapBuffers() {
    if (!window_) return;
    SDL_GL_SwapWindow(sdlWindow(window_));
    if (showsParts_) swappedSize_ = drawableSize();
}

// Mesa's software rasterizer places a copied part by the drawable's height at its last swap:
// once the window's size changed, a part would land wrong or outside the buffer.
bool MainWindow::sizeKeptSinceSwap() const {
    // Before the first swap the stored size is 0x0, which no X window has, so the answer is false.
    return window_ && showsParts_ && drawableSize() == swappedSize_;
}

void MainWindow::showPart(int x, int y, int width, int height) {
    if (!window_ || !showsParts_) return;
    // The far edges are taken before x and y are raised to 0, or a box cut at the left would grow
    // to the right: x -10 with width 50 gives right 40, then x 0, so 40 columns are copied and not
    // 50.
    const int right = std::min(x + width, int(swappedSize_[0]));
    const int top = std::min(y + height, int(swappedSize_[1]));
    x = std::max(x, 0);
    y = std::max(y, 0);
    // A box wholly outside the window ends up with no width or height here and copies nothing.
    if (right > x && top > y)
        glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x, y, right - x,
                             top - y);
}

bool MainWindow::setSwapInterval(bool vsync) {
    return context_ && SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0;
}

void MainWindow::applySizingRule(int width, int height) {
    const int oldWidth = lastWidth_, oldHeight = lastHeight_;
    // Stored before the early returns, so that the next change is measured from the real size even
    // when this one is exempt from the rule.
    lastWidth_ = width;
    lastHeight_ = height;
    // This is the answer to setClientSize(), not a drag. The request is used up once and reset to
    // -1, which no window size equals.
    if (width == requestedWidth_ && height == requestedHeight_) {
        requestedWidth_ = requestedHeight_ = -1;
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(sdlWindow(window_));
    // In these states the display or the window manager dictates the size, and a correction would
    // work against it.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    const int edge = edgeOfChange(oldWidth, oldHeight, width, height);
    if (edge == 0) return;
    const WindowRect ruled =
        applyWindowSizingRule(sizingRule_, edge, WindowRect{0, 0, width, height}, 0, 0);
    const int w = ruled.right - ruled.left, h = ruled.bottom - ruled.top;
    // With the box at the origin, its right and bottom are the size itself. An empty result is
    // ignored, and an unchanged one needs no request.
    if (w > 0 && h > 0 && (w != width || h != height)) setClientSize(w, h);
}

void MainWindow::handleEvent(const void* sdlEvent) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type) {
        case SDL_QUIT:
            if (events_.quitRequested) events_.quitRequested();
            break;
        case SDL_WINDOWEVENT:
            // destroyWindow() leaves g_mainWindow set, so events can still arrive here without a
            // window.
            if (!window_ || event.window.windowID != SDL_GetWindowID(sdlWindow(window_))) break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (events_.closeRequested) events_.closeRequested();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                applySizingRule(event.window.data1, event.window.data2);
                // The owner gets the size the event carried, even if the rule has just asked for
                // another; the corrected size comes with its own event.
                if (events_.resized) events_.resized(event.window.data1, event.window.data2);
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                if (events_.exposed) events_.exposed();
            }
            break;
        default:
            break;
    }
}

bool dispatchPendingEvent() {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return false;
    // The event counts as taken even with no window to receive it, so a caller that loops until
    // false empties the queue.
    if (g_mainWindow) g_mainWindow->handleEvent(&event);
    return true;
}
}  // namespace platform
