/*
 * Runs the main window and its OpenGL context, and passes window events on to the draw and resize
 * callbacks. create() brings up window, GL information and entry points in that order, then
 * applies the screen mode and publishes the adapter. Callbacks run with lock_ held; as it is
 * recursive, they may call back into the adapter on the same thread. pictureLost_ is set by
 * whatever may spoil the shown picture and cleared by the next swap or partial show.
 */
#include "engine/graphics/wgl_adapter.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/core/app/app_base.h"
#include "engine/core/app/platform_info.h"
#include "engine/graphics/gl_info.h"

namespace {
RWglAdapter* g_currentAdapter = nullptr;

void requestAppQuit() {
    if (RAppBase* app = RAppBase::instance()) app->requestQuit();
}
}  // namespace

RWglAdapter::~RWglAdapter() {
    destroy();
}

RWglAdapter* RWglAdapter::current() {
    return g_currentAdapter;
}

bool RWglAdapter::create(float scaleX, float scaleY) {
    {
        std::lock_guard lock(lock_);
        drawCallback_ = nullptr;
        resizeCallback_ = nullptr;
        idleCallback_ = nullptr;
    }
    vsync_ = fullScreen_ = displayModeChanged_ = false;
    logicalWidth_ = kDefaultLogicalWidth;
    logicalHeight_ = kDefaultLogicalHeight;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    // Cleared before anything can fail, so a failed create() does not leave an earlier context's
    // values behind.
    clearGlInfo();

    window_.setEvents(platform::MainWindowEvents{
        [this] { onCloseRequested(); },
        [this](int width, int height) {
            pictureLost_ = true;
            resize(width, height);
            draw();
        },
        requestAppQuit,
        [this] { pictureLost_ = true; },
    });
    if (!window_.create(640, 480)) return false;
    readGlInfo();
    swapControl_ = true;
    if (!window_.loadGlEntryPoints()) return false;

    ready_ = true;
    window_.moveTo(0, 0);
    window_.setTitle(getAppTitle());
    setScreenMode(kDefaultLogicalWidth, kDefaultLogicalHeight, scaleX, scaleY);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    // A black frame is swapped in before the window is shown. The swap clears pictureLost_, hence
    // it is set again below.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swapBuffers();
    window_.show();
    pictureLost_ = true;
    window_.position(savedX_, savedY_);
    g_currentAdapter = this;
    return true;
}

void RWglAdapter::destroy() {
    std::lock_guard lock(lock_);
    if (g_currentAdapter == this) g_currentAdapter = nullptr;
    window_.destroy();
    // Taken off after the window is gone, so events raised during its destruction still arrive.
    window_.setEvents({});
    ready_ = false;
}

void RWglAdapter::onCloseRequested() {
    // Closing destroys the window; its destruction ends the application.
    window_.destroyWindow();
    requestAppQuit();
}

void RWglAdapter::swapBuffers() {
    std::lock_guard lock(lock_);
    window_.swapBuffers();
    pictureLost_ = false;
}

bool RWglAdapter::showParts(std::span<const RViewportRect> boxes) {
    std::lock_guard lock(lock_);
    pictureLost_ = false;
    // After a size change the parts alone would not do, so the whole picture is swapped and false
    // tells the caller.
    if (!window_.sizeKeptSinceSwap()) {
        window_.swapBuffers();
        return false;
    }
    for (const RViewportRect& box : boxes) window_.showPart(box.x, box.y, box.width, box.height);
    return true;
}

bool RWglAdapter::setVSync(bool on) {
    std::lock_guard lock(lock_);
    if (!swapControl_ || !window_.setSwapInterval(on)) return false;
    vsync_ = on;
    return true;
}

void RWglAdapter::setLogicalSize(int width, int height) {
    setScreenMode(width, height, scaleX_, scaleY_);
}

void RWglAdapter::setWindowScale(float scale) {
    setScreenMode(logicalWidth_, logicalHeight_, scale, scale);
}

void RWglAdapter::setScreenMode(int width, int height, float scaleX, float scaleY) {
    pictureLost_ = true;
    // Full screen is left first, so that the saved position and the new client size apply to the
    // ordinary window.
    if (fullScreen_) {
        window_.leaveFullScreen();
        fullScreen_ = false;
        displayModeChanged_ = false;
        window_.moveTo(savedX_, savedY_);
    }
    // Stored before the window is sized, so resize() finds the size it expects and keeps separate
    // x and y scales.
    logicalWidth_ = width;
    logicalHeight_ = height;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    window_.setClientSize(static_cast<int>(width * scaleX), static_cast<int>(height * scaleY));
}

void RWglAdapter::enterFullScreen(int width, int height) {
    if (fullScreen_ || !window_.hasWindow()) return;
    // Saved before the switch, because setScreenMode() moves the window back here on leaving full
    // screen.
    window_.position(savedX_, savedY_);
    pictureLost_ = true;
    if (!window_.enterFullScreen(width, height)) return;
    fullScreen_ = true;
    // A size of 0 x 0 means full screen without a display mode change.
    displayModeChanged_ = width > 0 && height > 0;
}

void RWglAdapter::setDrawCallback(DrawCallback callback) {
    std::lock_guard lock(lock_);
    drawCallback_ = std::move(callback);
}

void RWglAdapter::setResizeCallback(ResizeCallback callback) {
    std::lock_guard lock(lock_);
    resizeCallback_ = std::move(callback);
    // A new callback learns the current size at once instead of waiting for the next resize.
    if (resizeCallback_ && logicalWidth_ > 0 && logicalHeight_ > 0) {
        resizeCallback_(static_cast<int>(logicalWidth_ * scaleX_),
                        static_cast<int>(logicalHeight_ * scaleY_));
    }
}

void RWglAdapter::setIdleCallback(IdleCallback callback) {
    std::lock_guard lock(lock_);
    idleCallback_ = std::move(callback);
}

void RWglAdapter::draw() {
    std::lock_guard lock(lock_);
    if (drawCallback_) drawCallback_();
}

void RWglAdapter::resize(int width, int height) {
    // A size other than the expected one sets both scales to the smaller ratio, so the logical
    // picture fits: 1600 x 720 for 1280 x 720 gives min(1.25, 1.0) = 1.0. Full-screen sizes leave
    // the window's scales alone.
    if (!fullScreen_ && logicalWidth_ > 0 && logicalHeight_ > 0 &&
        (width != static_cast<int>(logicalWidth_ * scaleX_) ||
         height != static_cast<int>(logicalHeight_ * scaleY_))) {
        const float scale = std::min(static_cast<float>(width) / logicalWidth_,
                                     static_cast<float>(height) / logicalHeight_);
        scaleX_ = scaleY_ = scale;
    }
    std::lock_guard lock(lock_);
    if (resizeCallback_) resizeCallback_(width, height);
}

void RWglAdapter::idle() {
    std::lock_guard lock(lock_);
    if (idleCallback_) idleCallback_();
}
