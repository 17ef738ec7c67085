#include "engine/graphics/wgl_adapter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include <GL/glew.h>
#include <SDL.h>

#include "engine/graphics/gl_info.h"
#include "shown_pixels.h"
#include "support/display_required.h"

namespace {
// One adapter with its window and context for the test; skips without a display (fails where
// one is required).
class RWglAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
        if (!adapter.create(1.0f, 1.0f)) SKIP_OR_FAIL_WITHOUT_DISPLAY() << adapter.window().error();
    }
    void TearDown() override { adapter.destroy(); }

    RWglAdapter adapter;
};

TEST_F(RWglAdapterTest, CreatesTheWindowAtTheLogicalSize) {
    EXPECT_TRUE(adapter.isReady());
    EXPECT_EQ(RWglAdapter::current(), &adapter);
    EXPECT_GE(glInfo().version, 1.5f);
    int width = 0, height = 0;
    adapter.window().clientSize(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    adapter.destroy();
    EXPECT_FALSE(adapter.isReady());
    EXPECT_EQ(RWglAdapter::current(), nullptr);
}

TEST_F(RWglAdapterTest, ResizeRescalesByTheSmallerRatioAndReports) {
    std::vector<std::pair<int, int>> calls;
    adapter.setResizeCallback([&](int w, int h) { calls.emplace_back(w, h); });
    ASSERT_EQ(calls.size(), 1u) << "a new callback hears the client size at once";
    EXPECT_EQ(calls[0], (std::pair{1280, 720}));
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1920, 1080, 1.5f}, {1920, 720, 1.0f}, {640, 720, 0.5f}, {640, 360, 0.5f}};
    for (const auto& c : cases) {
        calls.clear();
        adapter.resize(c.width, c.height);
        EXPECT_FLOAT_EQ(adapter.windowScaleX(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(adapter.windowScaleY(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{c.width, c.height}}));
    }
    adapter.setWindowScale(1.5f);
    calls.clear();
    adapter.setResizeCallback([&](int w, int h) { calls.emplace_back(w, h); });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1920, 1080}}));
}

// The way back from full screen (as Alt-Enter takes it) restores the window's position and
// its client size at the window scale.
TEST_F(RWglAdapterTest, FullScreenAndBack) {
    const struct {
        float scale;
        int x, y, width, height;
    } cases[] = {{1.0f, 40, 30, 1280, 720}, {1.5f, 0, 0, 1920, 1080}, {1.0f, 100, 60, 1280, 720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        adapter.setWindowScale(c.scale);
        adapter.window().moveTo(c.x, c.y);
        adapter.enterFullScreen();
        if (!adapter.isFullScreen()) {
            SKIP_OR_FAIL_WITHOUT_DISPLAY() << "the display refuses full screen";
        }
        EXPECT_FALSE(adapter.isDisplayModeChanged());
        adapter.resize(3000, 1000);
        EXPECT_FLOAT_EQ(adapter.windowScaleX(), c.scale) << "full screen keeps the window scale";
        adapter.setScreenMode(adapter.logicalWidth(), adapter.logicalHeight(),
                              adapter.windowScaleY(), adapter.windowScaleY());
        EXPECT_FALSE(adapter.isFullScreen());
        int x = -1, y = -1, width = 0, height = 0;
        adapter.window().position(x, y);
        adapter.window().clientSize(width, height);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}
// The window keeps the picture of a swap until something may have taken it from the window: an
// exposure (a window on top moved away), being shown or restored again, a new size or mode.
TEST_F(RWglAdapterTest, AWindowKeepsItsPictureFromASwapUntilItMayHaveLostIt) {
    EXPECT_TRUE(adapter.pictureLost()) << "a new window";
    const struct {
        const char* name;
        SDL_WindowEventID event;
        bool lost;
    } cases[] = {{"exposed", SDL_WINDOWEVENT_EXPOSED, true},
                 {"shown", SDL_WINDOWEVENT_SHOWN, true},
                 {"restored", SDL_WINDOWEVENT_RESTORED, true},
                 {"new size", SDL_WINDOWEVENT_SIZE_CHANGED, true},
                 {"moved", SDL_WINDOWEVENT_MOVED, false},
                 {"focus", SDL_WINDOWEVENT_FOCUS_GAINED, false}};
    for (const auto& c : cases) {
        adapter.swapBuffers();
        EXPECT_FALSE(adapter.pictureLost()) << c.name;
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        event.window.event = std::uint8_t(c.event);
        event.window.data1 = 1280;
        event.window.data2 = 720;
        adapter.window().handleEvent(&event);
        EXPECT_EQ(adapter.pictureLost(), c.lost) << c.name;
    }
    adapter.swapBuffers();
    adapter.setWindowScale(1.5f);
    EXPECT_TRUE(adapter.pictureLost()) << "a new window scale";
}

void clearTo(float r, float g, float b) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Parts of a drawing reach the window without a swap, and the rest of the window keeps the last
// swap's picture. Once the window's size changed since that swap, the adapter swaps instead
// (Mesa places parts by the size of the last swap) and says so.
TEST_F(RWglAdapterTest, ShownPartsReachTheWindowAndTheRestKeepsItsPicture) {
    if (!adapter.showsParts()) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "the driver shows no parts";
    using Rgb = std::array<std::uint8_t, 3>;
    constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255};
    clearTo(1, 0, 0);
    adapter.swapBuffers();
    clearTo(0, 0, 1);
    const std::array<RViewportRect, 2> parts{{{100, 600, 50, 40}, {1200, 10, 80, 20}}};
    ASSERT_TRUE(adapter.showParts(parts));
    glFinish();
    EXPECT_EQ(shownPixel(120, 620), kBlue);
    EXPECT_EQ(shownPixel(1279, 29), kBlue);
    EXPECT_EQ(shownPixel(99, 620), kRed);
    EXPECT_EQ(shownPixel(120, 599), kRed);
    EXPECT_EQ(shownPixel(640, 360), kRed);
    EXPECT_EQ(shownPixel(1199, 15), kRed);

    adapter.setWindowScale(1.5f);  // 1920 x 1080
    clearTo(0, 1, 0);
    EXPECT_FALSE(adapter.showParts(parts)) << "swapped instead";
    glFinish();
    EXPECT_EQ(shownPixel(640, 360), (Rgb{0, 255, 0})) << "the whole drawing shows";
    clearTo(0, 0, 1);
    EXPECT_TRUE(adapter.showParts(parts)) << "the size is that of the last swap again";
}
}  // namespace
