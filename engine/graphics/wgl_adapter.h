// The graphics adapter: owns the main window and its OpenGL context, records the context's
// version and limits (glInfo()), and serves the frame loop as its RGraphicApiAdapter. The
// program entry owns the one instance; current() answers it between create() and destroy().
// Main thread only, apart from the callback setters.
#pragma once

#include <mutex>

#include "engine/core/app/graphic_api_adapter.h"
#include "platform/main_window.h"

class RWglAdapter final : public RGraphicApiAdapter {
public:
    static constexpr int kDefaultLogicalWidth = 1280;
    static constexpr int kDefaultLogicalHeight = 720;

    RWglAdapter() = default;
    ~RWglAdapter() override;

    static RWglAdapter* current();

    // Creates the window titled with the application title, its context and the GL entry
    // points, with a client area of 1280 x 720 times the scales. False at the first failing
    // step; the GL version then stays 0 when it was not read. window().error() says why.
    bool create(float scaleX, float scaleY);
    // Destroys the context and the window; safe to call again.
    void destroy();

    // The main window's sizing rule (16:9 with snapping in the game).
    void setSizingRule(const platform::WindowSizingRule& rule) { window_.setSizingRule(rule); }
    const platform::MainWindow& window() const { return window_; }
    platform::MainWindow& window() { return window_; }

    bool isReady() const override { return ready_; }
    void swapBuffers() override;
    bool pictureLost() const override { return pictureLost_; }
    bool showsParts() const override { return window_.showsParts(); }
    bool showParts(std::span<const RViewportRect> boxes) override;
    bool setVSync(bool on) override;
    bool isVSync() const override { return vsync_; }
    void setLogicalSize(int width, int height) override;
    void setScreenMode(int width, int height, float scaleX, float scaleY) override;
    int logicalWidth() const override { return logicalWidth_; }
    int logicalHeight() const override { return logicalHeight_; }
    void setWindowScale(float scale) override;
    float windowScaleX() const override { return scaleX_; }
    float windowScaleY() const override { return scaleY_; }
    void enterFullScreen(int width, int height) override;
    void enterFullScreen() override { enterFullScreen(0, 0); }
    bool isFullScreen() const override { return fullScreen_; }
    bool isDisplayModeChanged() const override { return displayModeChanged_; }
    bool isForeground() const override { return window_.isForeground(); }

    void setDrawCallback(DrawCallback callback) override;
    void setResizeCallback(ResizeCallback callback) override;
    void setIdleCallback(IdleCallback callback) override;
    void draw() override;
    void resize(int width, int height) override;
    void idle() override;

private:
    void onCloseRequested();

    mutable std::recursive_mutex lock_;
    platform::MainWindow window_;
    bool ready_ = false;
    bool pictureLost_ = true;  // since the last swap the window was made, exposed or resized
    DrawCallback drawCallback_;
    ResizeCallback resizeCallback_;
    IdleCallback idleCallback_;
    bool vsync_ = false;
    bool swapControl_ = false;
    bool fullScreen_ = false;
    bool displayModeChanged_ = false;
    int logicalWidth_ = 0;
    int logicalHeight_ = 0;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int savedX_ = 0;
    int savedY_ = 0;
};
