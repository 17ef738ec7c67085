// The window-system interface of the frame loop: buffer swap, vertical sync, the logical
// screen size with its window scale, windowed and full-screen modes, and the draw, resize and
// idle callbacks through which window events reach the application. The graphics subsystem
// implements it (RWglAdapter); the program entry owns that object and the application borrows
// it. Main thread only, apart from the calls that say otherwise.
#pragma once

#include <functional>
#include <span>

#include "engine/core/app/frame_services.h"

class RGraphicApiAdapter {
public:
    using DrawCallback = std::function<void()>;
    using ResizeCallback = std::function<void(int width, int height)>;
    using IdleCallback = std::function<void()>;

    virtual ~RGraphicApiAdapter() = default;

    virtual bool isReady() const { return false; }
    virtual void swapBuffers() {}
    // The window may no longer show the picture of the last swap (it was just made, exposed or
    // resized), until the next swap: the frame loop then draws even a frame whose picture it
    // has shown. Answers true when the adapter cannot tell.
    virtual bool pictureLost() const { return true; }
    // The window can show parts of what was drawn (showParts) instead of swapping, which leaves
    // the drawing buffer as drawn.
    virtual bool showsParts() const { return false; }
    // Shows those boxes of the drawing (GL window coordinates, origin bottom left); the rest of
    // the window keeps what it showed. False when it swapped instead, showing the whole drawing.
    virtual bool showParts(std::span<const RViewportRect> boxes) { return false; }
    // True when vertical sync is now as asked.
    virtual bool setVSync(bool on) { return false; }
    virtual bool isVSync() const { return false; }
    virtual void setLogicalSize(int width, int height) {}
    virtual void setScreenMode(int width, int height, float scaleX, float scaleY) {}
    // The logical screen size (design px); by default the displays' bounds.
    virtual int logicalWidth() const {
        const RFrameDisplays* displays = frameDisplays();
        return displays ? displays->bounds().width() : 0;
    }
    virtual int logicalHeight() const {
        const RFrameDisplays* displays = frameDisplays();
        return displays ? displays->bounds().height() : 0;
    }
    virtual void setWindowScale(float scale) {}
    virtual float windowScaleX() const { return 1.0f; }
    virtual float windowScaleY() const { return 1.0f; }
    // Full screen with the display switched to width x height.
    virtual void enterFullScreen(int width, int height) { enterFullScreen(); }
    // Full screen on the current display mode.
    virtual void enterFullScreen() {}
    virtual bool isFullScreen() const { return false; }
    virtual bool isDisplayModeChanged() const { return false; }
    virtual bool isForeground() const { return true; }

    // Callbacks are stored under the adapter's lock; any thread may set them.
    virtual void setDrawCallback(DrawCallback callback) = 0;
    // Calls the new callback at once with the client size when the logical size is set.
    virtual void setResizeCallback(ResizeCallback callback) = 0;
    virtual void setIdleCallback(IdleCallback callback) = 0;
    virtual void draw() = 0;
    // The client area is now width x height px.
    virtual void resize(int width, int height) = 0;
    virtual void idle() = 0;
};
