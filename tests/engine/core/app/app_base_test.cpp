#include "engine/core/app/app_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/app/graphic_api_adapter.h"
#include "engine/core/memory/heap.h"
#include "engine/graphics/gl_test_context.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/render_context.h"

namespace {
class FakeClock : public RAppClock {
public:
    std::uint64_t nowUs() override { return now; }
    void sleepMs(std::uint32_t ms) override {
        sleeps.push_back(ms);
        now += ms * 1000ull;
    }
    void sleepShortest() override { ++shortestSleeps; }

    std::uint64_t now = 5'000'000;
    std::vector<std::uint32_t> sleeps;
    int shortestSleeps = 0;
};

class FakeAdapter : public RGraphicApiAdapter {
public:
    bool isReady() const override { return true; }
    bool setVSync(bool on) override { return vsyncWorks; }
    void setDrawCallback(DrawCallback callback) override { draw_ = std::move(callback); }
    void setResizeCallback(ResizeCallback callback) override {}
    void setIdleCallback(IdleCallback callback) override { idle_ = std::move(callback); }
    void draw() override {
        ++draws;
        if (draw_) draw_();
    }
    void resize(int, int) override {}
    void idle() override {
        if (idle_) idle_();
    }

    bool vsyncWorks = true;
    int draws = 0;

private:
    DrawCallback draw_;
    IdleCallback idle_;
};

class TestApp : public RAppBase {
public:
    int updates = 0, preFrames = 0, postUpdates = 0, animates = 0;
    int stopAfterStep = 0;  // 0: never
    std::vector<std::array<int, 5>> resizes;

protected:
    void preFrame(float, float) override { ++preFrames; }
    void postUpdate(float) override { ++postUpdates; }
    void animate(float) override { ++animates; }
    void update() override {
        if (++updates == stopAfterStep) requestStopSteps();
    }
    void onScreenResize(int display, int oldW, int oldH, int newW, int newH) override {
        resizes.push_back({display, oldW, oldH, newW, newH});
    }
};

class RAppBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.setClock(&clock);
        ASSERT_TRUE(app.start(&adapter));
    }
    void TearDown() override { app.stop(); }

    FakeClock clock;
    FakeAdapter adapter;
    TestApp app;
};

// Frame factors in, steps and leftover out.
TEST_F(RAppBaseTest, FixedStepAccumulator) {
    struct Case {
        const char* name;
        float gameSpeed;
        std::vector<float> frames;
        int stopAfterStep;
        int lastFrameSteps;
        float leftover;
    };
    const Case cases[] = {
        {"2.4 runs one step and carries 1.4", 1, {2.4f}, 0, 1, 1.4f},
        {"2.6 runs two steps and carries 0.6", 1, {2.6f}, 0, 2, 0.6f},
        {"0 runs nothing", 1, {0.0f}, 0, 0, 0.0f},
        {"fractions add up across frames", 1, {0.6f, 0.6f}, 0, 1, 0.2f},
        {"negative factors count as 0", 1, {-3.0f}, 0, 0, 0.0f},
        {"factors above 5 count as 5", 1, {7.0f}, 0, 4, 1.0f},
        {"game speed multiplies", 0.5f, {1.0f, 1.0f}, 0, 1, 0.0f},
        {"speed 100 at factor 5 runs until below 1.5", 100, {5.0f}, 0, 499, 1.0f},
        {"stop-steps ends the frame, leftover capped at 120", 100, {5.0f}, 1, 1, 120.0f},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        fresh.setClock(&clock);
        ASSERT_TRUE(fresh.start(&adapter));
        fresh.setGameSpeed(c.gameSpeed);
        fresh.stopAfterStep = c.stopAfterStep;
        for (float f : c.frames) fresh.updateFrame(f);
        EXPECT_EQ(fresh.stepsThisFrame(), c.lastFrameSteps) << c.name;
        EXPECT_FLOAT_EQ(fresh.stepLeftover(), c.leftover) << c.name;
        EXPECT_EQ(fresh.preFrames, static_cast<int>(c.frames.size())) << c.name;
        EXPECT_EQ(fresh.postUpdates, fresh.preFrames) << c.name;
        EXPECT_EQ(fresh.animates, fresh.preFrames) << c.name;
        fresh.stop();
    }
}

TEST_F(RAppBaseTest, LastStepFlagMarksThePredictedLastStep) {
    app.updateFrame(2.6f);  // 1.6 left after the first step, 0.6 after the second
    EXPECT_TRUE(app.isLastStep());
    EXPECT_EQ(app.fixedStepCount(), 2u);
}

TEST_F(RAppBaseTest, FreeRunningFrameFactorFollowsTheClock) {
    // Bit for bit: the microseconds times the factor in double, rounded to float once.
    const struct {
        std::uint64_t elapsedUs;
        float factor;
    } cases[] = {
        {16683, 0x1.fffd62p-1f},  // one 59.94 Hz frame: 0.99998003
        {33367, 0x1.0000a8p+1f},
        {16603, 0x1.fd88dep-1f},  // a float factor constant would give 0x1.fd88dcp-1
        {33391, 2.00145864f},
        {3'000'000, 0x1.df853ep+5f},  // 1 s at most: 59.94006
        {0, 0.0f},
    };
    for (const auto& c : cases) {
        clock.now += c.elapsedUs;
        app.onIdle();
        EXPECT_EQ(app.frameFactor(), c.factor) << c.elapsedUs;
    }
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(adapter.draws, 6);
}

TEST_F(RAppBaseTest, VariableStepOffAddsExactlyTheGameSpeed) {
    app.setVariableStep(false);
    app.setGameSpeed(2.0f);
    clock.now += 500'000;
    app.onIdle();
    EXPECT_FLOAT_EQ(app.frameFactor(), 1.0f);
    EXPECT_EQ(app.stepsThisFrame(), 1);
    EXPECT_FLOAT_EQ(app.stepLeftover(), 1.0f);
}

TEST_F(RAppBaseTest, SleepPacingSleepsTowardOneFramePeriod) {
    app.setPacingMode(kPacingSleep);
    ASSERT_EQ(app.pacingMode(), kPacingSleep);
    clock.now += 5000;  // 5 ms of work: 11.68 ms left, 11 whole
    app.onIdle();
    clock.now += 30'000;  // an overrun still sleeps 1 ms
    app.onIdle();
    app.setTargetFrameRate(30);
    clock.now += 2000;  // period 33.37 ms at 30 frames a second
    app.onIdle();
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{11, 1, 31}));
    // The frame time is taken before the sleep: the first frame's sleep counts in the second.
    EXPECT_EQ(app.drawnFrameCount(), 3u);
}

TEST_F(RAppBaseTest, VSyncPacingBelow60SkipsEarlyIdleCalls) {
    app.setPacingMode(kPacingVSync);
    ASSERT_EQ(app.pacingMode(), kPacingVSync);
    app.setTargetFrameRate(30);
    clock.now += 33'000;  // earlier than 33333.3 us after the work start
    app.onIdle();
    EXPECT_EQ(app.drawnFrameCount(), 0u);
    clock.now += 400;
    app.onIdle();
    EXPECT_EQ(app.drawnFrameCount(), 1u);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(RAppBaseTest, VSyncRefusedFallsBackToSleepPacing) {
    adapter.vsyncWorks = false;
    app.setPacingMode(kPacingVSync);
    EXPECT_EQ(app.pacingMode(), kPacingSleep);
}

TEST_F(RAppBaseTest, QuitFlagEndsTheMessagePump) {
    app.requestQuit();
    app.run();  // returns at once: canQuit agrees
    EXPECT_TRUE(app.quitRequested());
}

// The game's four displays in its 1280 x 720 window: the 400 x 480 design area fits inside
// (scale 1.5) centred; display 2 covers the whole window.
TEST(RAppBaseLayout, GameDisplaysFollowTheWindow) {
    RRenderContext context;
    std::array<RDisplaySettings, 4> settings{};
    settings[0].order = 3;
    settings[1].order = 2;
    settings[2].flags = RDisplaySettings::kWholeWindow | RDisplaySettings::kExcluded;
    settings[3].order = 1;
    context.setUpDisplays(
        {{{0, 0, 400, 240}, {40, 240, 360, 480}, {-227, 0, 627, 480}, {0, 240, 400, 480}}},
        &settings);
    FakeAdapter adapter;
    TestApp app;
    ASSERT_TRUE(app.start(&adapter));
    app.onResize(1280, 720);
    EXPECT_EQ(context.windowViewport(0), (RViewportRect{340, 0, 600, 360}));
    EXPECT_EQ(context.windowViewport(1), (RViewportRect{400, 360, 480, 360}));
    EXPECT_EQ(context.windowViewport(2), (RViewportRect{0, 0, 1280, 720}));
    EXPECT_EQ(context.windowViewport(3), (RViewportRect{340, 360, 600, 360}));
    EXPECT_FLOAT_EQ(context.windowViewportMatrix(0)[3], 300.0f + 340.0f);

    // Display 0 grew from its design size; display 2 from its own rectangle.
    ASSERT_EQ(app.resizes.size(), 4u);
    EXPECT_EQ(app.resizes[0], (std::array<int, 5>{0, 400, 240, 600, 360}));
    app.resizes.clear();
    app.onResize(1280, 720);
    EXPECT_TRUE(app.resizes.empty()) << "an unchanged size reports nothing";
    app.stop();
}

// The game's frame in its 1280 x 720 window, drawn by the frame loop into a target without an
// alpha channel (as the window has none): display 2, the background picture over the whole
// window, then display 0, the game view (1200 x 720 in the middle) with a ground drawn at depth
// 0.5, depth tested less and written, over its lower half. Displays 1 and 3 are empty.
class FrameDrawApp : public RAppBase {
protected:
    void drawScreen(int display) override {
        if (display == 2) drawQuad(-1, 1, 0.0f, {0, 0, 255});  // the background picture
        if (display == 0) drawQuad(-1, 0, 0.0f, {0, 255, 0});  // the ground
    }

private:
    // A flat quad across the viewport from y0 to y1 (-1..1), at z, through the fixed pipeline;
    // afterwards the cached 2D state of the display is put back, as the 2D layers leave it
    // (depth writes off).
    static void drawQuad(float y0, float y1, float z, std::array<GLubyte, 3> rgb) {
        glUseProgram(0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3ub(rgb[0], rgb[1], rgb[2]);
        glBegin(GL_QUADS);
        glVertex3f(-1, y0, z);
        glVertex3f(1, y0, z);
        glVertex3f(1, y1, z);
        glVertex3f(-1, y1, z);
        glEnd();
        RRenderCache& cache = renderCache();
        cache.countDraw();
        cache.currentProgramId = 0;
        cache.state.dirty = RS_DIRTY_ALL;
        cache.state.flush();
    }
};

// The game's 1280 x 720 window as a frame buffer without an alpha channel (as the window has
// none), with a depth buffer; bound while it lives.
class WindowFramebuffer {
public:
    static constexpr int kWidth = 1280, kHeight = 720;

    WindowFramebuffer() {
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        attach(renderbuffers_[0], GL_RGB8, GL_COLOR_ATTACHMENT0);
        attach(renderbuffers_[1], GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    }
    ~WindowFramebuffer() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_);
    }
    WindowFramebuffer(const WindowFramebuffer&) = delete;
    WindowFramebuffer& operator=(const WindowFramebuffer&) = delete;

    static bool complete() {
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GLenum(GL_FRAMEBUFFER_COMPLETE);
    }
    // Every pixel, rows from the bottom.
    static std::vector<std::array<std::uint8_t, 3>> pixels() {
        std::vector<std::array<std::uint8_t, 3>> out(std::size_t(kWidth) * kHeight);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

private:
    static void attach(GLuint renderbuffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    }

    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {};
};

class RAppBaseFrameDraw : public GlTest {
protected:
    static constexpr int kWidth = WindowFramebuffer::kWidth, kHeight = WindowFramebuffer::kHeight;

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        window_.emplace();
        ASSERT_TRUE(window_->complete());
        std::array<RDisplaySettings, 4> settings{};
        settings[1].flags = settings[3].flags = RDisplaySettings::kExcluded;
        settings[2].flags = RDisplaySettings::kWholeWindow | RDisplaySettings::kExcluded;
        settings[2].order = 1;
        settings[0].order = 2;
        context_.setUpDisplays({{{0, 0, 400, 240}, {}, {0, 0, 400, 240}, {}}}, &settings);
        context_.setShadersEnabled(true);
        context_.setUpDefaults();
        app_.setClock(&clock_);
        ASSERT_TRUE(app_.start(&adapter_));
        app_.onResize(kWidth, kHeight);
        ASSERT_EQ(context_.windowViewport(0), (RViewportRect{40, 0, 1200, 720}));
        glGenQueries(1, &query_);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            app_.stop();
            context_.releaseAll();
            glDeleteQueries(1, &query_);
            window_.reset();
        }
        GlTest::TearDown();
    }

    struct FrameCost {
        std::uint32_t draws = 0;
        GLuint samples = 0;
    };
    // One frame of the frame loop: its draw calls and the samples that passed.
    FrameCost drawFrame() {
        const std::uint32_t before = renderCache().drawCounter;
        glBeginQuery(GL_SAMPLES_PASSED, query_);
        app_.onDraw();
        glEndQuery(GL_SAMPLES_PASSED);
        FrameCost cost;
        glGetQueryObjectuiv(query_, GL_QUERY_RESULT, &cost.samples);
        cost.draws = renderCache().drawCounter - before;
        return cost;
    }

    FakeClock clock_;
    FakeAdapter adapter_;
    RRenderContext context_;
    FrameDrawApp app_;
    std::optional<WindowFramebuffer> window_;
    GLuint query_ = 0;
};

// The background is shaded only in the strips beside the game view (the view paints its whole
// viewport), and every frame shows the same picture: the ground green in the view's lower half,
// black above it, the background's blue beside it. The second frame starts after the 2D state
// left depth writes off, so its clear must still reset the ground's depth.
TEST_F(RAppBaseFrameDraw, HiddenBackgroundIsNotShadedAndTheGroundStillDraws) {
    constexpr GLuint kStrips = 2 * 40 * kHeight, kGround = 1200 * kHeight / 2;
    for (int frame = 0; frame < 3; ++frame) {
        const FrameCost cost = drawFrame();
        EXPECT_EQ(cost.samples, kStrips + kGround) << frame;
        EXPECT_EQ(cost.draws, 3u) << frame;  // the background once per strip, the ground
        const struct {
            int x, y;  // from the bottom left
            std::array<std::uint8_t, 4> rgba;
        } points[] = {{20, 360, {0, 0, 255, 255}},  {1260, 700, {0, 0, 255, 255}},
                      {640, 100, {0, 255, 0, 255}}, {41, 359, {0, 255, 0, 255}},
                      {1238, 0, {0, 255, 0, 255}},  {640, 600, {0, 0, 0, 255}},
                      {1239, 360, {0, 0, 0, 255}}};
        for (const auto& p : points) EXPECT_EQ(pixel(p.x, p.y), p.rgba) << p.x << "," << p.y;
    }
}

// A window that keeps its picture between swaps until told otherwise, and an application whose
// frames record as the test says.
class KeepingAdapter : public FakeAdapter {
public:
    void swapBuffers() override {
        ++swaps;
        lost = false;
    }
    bool pictureLost() const override { return lost; }

    int swaps = 0;
    bool lost = true;
};

class RecordedApp : public TestApp {
public:
    int picture = 0;                    // 0: the frame cannot be recorded
    std::optional<RViewportRect> area;  // where the picture draws; none: anywhere

protected:
    bool recordPicture(RPictureRecord& record) override {
        record.add(picture);
        record.endPart(area);
        return picture != 0;
    }
};

class RAppBasePictureTest : public ::testing::Test {
protected:
    void SetUp() override { app.setClock(&clock); }
    void TearDown() override { app.stop(); }

    FakeClock clock;
    KeepingAdapter adapter;
    RecordedApp app;
};

// A frame recorded like the picture the window still shows is neither drawn nor swapped; its
// fixed steps run as in any frame.
TEST_F(RAppBasePictureTest, AFrameLikeTheShownPictureIsNotSwappedAgain) {
    struct Frame {
        int picture;
        bool lostBefore;
        bool swapped;
    };
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } cases[] = {
        {"one picture is swapped once", {{1, false, true}, {1, false, false}, {1, false, false}}},
        {"a new picture is swapped", {{1, false, true}, {2, false, true}, {2, false, false}}},
        {"going back is a change too", {{1, false, true}, {2, false, true}, {1, false, true}}},
        {"a frame that cannot be recorded is always swapped",
         {{0, false, true}, {0, false, true}, {1, false, true}, {0, false, true}}},
        {"a window that lost its picture is drawn again",
         {{1, false, true}, {1, true, true}, {1, false, false}}},
    };
    for (const auto& c : cases) {
        RecordedApp fresh;
        KeepingAdapter window;
        fresh.setClock(&clock);
        ASSERT_TRUE(fresh.start(&window));
        fresh.setVariableStep(false);  // one whole step a frame
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            fresh.picture = f.picture;
            window.lost = window.lost || f.lostBefore;
            const int swapsBefore = window.swaps;
            const std::uint32_t stepsBefore = fresh.fixedStepCount();
            clock.now += 16683;
            fresh.onIdle();
            EXPECT_EQ(window.swaps - swapsBefore, f.swapped ? 1 : 0) << c.name << ", frame " << i;
            EXPECT_EQ(fresh.drawSkipped(), !f.swapped) << c.name << ", frame " << i;
            EXPECT_EQ(fresh.fixedStepCount() - stepsBefore, 1u) << c.name << ", frame " << i;
        }
        fresh.stop();
    }
}

// An adapter that cannot tell whether the window kept its picture gets every frame.
TEST_F(RAppBasePictureTest, AnAdapterThatCannotTellGetsEveryFrame) {
    FakeAdapter plain;
    ASSERT_TRUE(app.start(&plain));
    app.picture = 1;
    for (int i = 0; i < 3; ++i) {
        clock.now += 16683;
        app.onIdle();
        EXPECT_FALSE(app.drawSkipped()) << i;
    }
    app.stop();  // before the adapter goes
}

// Under vertical sync the swap paces the loop: a frame without a swap sleeps out its period
// instead of running the next one at once.
TEST_F(RAppBasePictureTest, WithoutASwapVSyncPacingSleeps) {
    ASSERT_TRUE(app.start(&adapter));
    app.setPacingMode(kPacingVSync);
    ASSERT_EQ(app.pacingMode(), kPacingVSync);
    app.picture = 1;
    clock.now += 5000;
    app.onIdle();  // swapped
    clock.now += 5000;
    app.onIdle();  // paced by the swap before it; not swapped
    EXPECT_TRUE(clock.sleeps.empty());
    ASSERT_TRUE(app.drawSkipped());
    clock.now += 5000;  // 5 ms of work: 11.68 ms left, 11 whole
    app.onIdle();
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{11}));
    app.picture = 2;
    clock.now += 5000;
    app.onIdle();  // sleeps after the unswapped frame, then swaps
    clock.now += 5000;
    app.onIdle();
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{11, 11}));
}

// A window that shows parts of its drawing keeps the drawing between frames: a recorded frame is
// shown by the parts where it differs from the last one, everything when that cannot be placed or
// the drawing was not kept (the window lost its picture, or had to swap instead). Under vertical
// sync every frame is swapped.
TEST_F(RAppBasePictureTest, ARecordedFrameShowsOnlyWhereItChanged) {
    class PartsAdapter final : public KeepingAdapter {
    public:
        bool showsParts() const override { return true; }
        bool showParts(std::span<const RViewportRect> boxes) override {
            shown.assign(boxes.begin(), boxes.end());
            ++showings;
            lost = false;
            return keeps;
        }
        int showings = 0;
        std::vector<RViewportRect> shown;
        bool keeps = true;
    };
    using Boxes = std::vector<RViewportRect>;
    const Boxes kWhole{{0, 0, 1280, 720}};
    struct Frame {
        int picture;
        std::optional<RViewportRect> area;  // of the picture, window pixels from the top left
        std::optional<Boxes> shown;         // GL window coordinates; none: swapped
        bool lostBefore = false;
        bool keeps = true;
    };
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } cases[] = {
        {"a sprite moves",
         {{1, RViewportRect{100, 50, 20, 10}, kWhole},
          {2, RViewportRect{110, 50, 20, 10}, Boxes{{100, 660, 30, 10}}},
          {3, RViewportRect{0, 700, 10, 20}, Boxes{{110, 660, 20, 10}, {0, 0, 10, 20}}}}},
        {"a picture drawn anywhere is shown whole",
         {{1, RViewportRect{100, 50, 20, 10}, kWhole}, {2, std::nullopt, kWhole}}},
        {"a window that lost its picture is shown whole",
         {{1, RViewportRect{100, 50, 20, 10}, kWhole},
          {2, RViewportRect{100, 60, 20, 10}, kWhole, true}}},
        {"after a swap in place of parts, the next frame is whole",
         {{1, RViewportRect{100, 50, 20, 10}, kWhole, false, false},
          {2, RViewportRect{100, 60, 20, 10}, kWhole},
          {3, RViewportRect{100, 60, 30, 10}, Boxes{{100, 650, 30, 10}}}}},
        {"only what lies inside the window is shown",
         {{1, RViewportRect{100, 50, 20, 10}, kWhole},
          {2, RViewportRect{1270, 50, 20, 10}, Boxes{{100, 660, 20, 10}, {1270, 660, 10, 10}}},
          {3, RViewportRect{2000, 60, 20, 10}, Boxes{{1270, 660, 10, 10}}},
          {4, RViewportRect{2000, 70, 20, 10}, Boxes{}}}},
        {"a frame that cannot be recorded is swapped",
         {{1, RViewportRect{100, 50, 20, 10}, kWhole},
          {0, std::nullopt, std::nullopt},
          {1, RViewportRect{100, 50, 20, 10}, kWhole}}},
    };
    for (const auto& c : cases) {
        RecordedApp fresh;
        PartsAdapter window;
        fresh.setClock(&clock);
        ASSERT_TRUE(fresh.start(&window));
        fresh.onResize(1280, 720);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            fresh.picture = f.picture;
            fresh.area = f.area;
            window.lost = window.lost || f.lostBefore;
            window.keeps = f.keeps;
            const int swapsBefore = window.swaps, showingsBefore = window.showings;
            clock.now += 16683;
            fresh.onIdle();
            EXPECT_EQ(window.swaps - swapsBefore, f.shown ? 0 : 1) << c.name << ", frame " << i;
            EXPECT_EQ(window.showings - showingsBefore, f.shown ? 1 : 0)
                << c.name << ", frame " << i;
            if (f.shown) EXPECT_EQ(window.shown, *f.shown) << c.name << ", frame " << i;
        }
        fresh.stop();
    }
    // Under vertical sync every drawn frame is swapped.
    PartsAdapter window;
    ASSERT_TRUE(app.start(&window));
    app.onResize(1280, 720);
    app.setPacingMode(kPacingVSync);
    ASSERT_EQ(app.pacingMode(), kPacingVSync);
    for (int i = 1; i <= 3; ++i) {
        app.picture = i;
        app.area = RViewportRect{100 + i, 50, 20, 10};
        clock.now += 16683;
        app.onIdle();
        EXPECT_EQ(window.swaps, i);
        EXPECT_EQ(window.showings, 0);
    }
    app.stop();
}

// A driver's frame gate that lets the frames run as listed, one letter each: 'r' in lockstep and
// looked at, 'u' in lockstep and never looked at, 'f' freely (its driver does not look either).
// Once they have run it ends the loop. It notes after each frame whether the window swapped.
class ListedGate final : public RFrameGate {
public:
    ListedGate(RAppBase& app, const KeepingAdapter& window, std::string frames)
        : app_(app), window_(window), frames_(std::move(frames)) {}

    bool admitFrame(bool& lockstep) override {
        if (next_ == frames_.size()) {
            app_.requestQuit();
            return false;
        }
        lockstep = frames_[next_] != 'f';
        return true;
    }
    void frameShown(std::uint32_t) override {
        swaps += window_.swaps != swapsBefore_ ? 's' : '-';
        swapsBefore_ = window_.swaps;
        ++next_;
    }
    bool readsFrame() const override { return frames_[next_] == 'r'; }
    bool looksAtWindow() const override { return looks; }
    std::size_t listed() const { return frames_.size(); }

    std::string swaps;  // per frame: 's' swapped, '-' not
    bool looks = true;  // false: the driver never looks at the window

private:
    RAppBase& app_;
    const KeepingAdapter& window_;
    std::string frames_;
    std::size_t next_ = 0;
    int swapsBefore_ = 0;
};

class CountingMovie final : public RFrameMovie {
public:
    void updateMovie() override { ++steps; }
    void advanceMovie() override { ++advances; }
    void stopMovie() override {}
    int steps = 0, advances = 0;
};

// An application whose picture changes with each step, or never.
class SteppedPictureApp final : public RecordedApp {
public:
    bool changes = true;

protected:
    void update() override {
        RecordedApp::update();
        if (changes) ++picture;
    }
};

// One run of a SteppedPictureApp over a listed gate's frames, with a counting movie: made on the
// given clock (start() says whether it started) and taken down when the case ends.
struct ListedRun {
    SteppedPictureApp app;
    KeepingAdapter window;
    CountingMovie movie;

    explicit ListedRun(RAppClock& clock) {
        setFrameMovie(&movie);
        app.setClock(&clock);
    }
    ~ListedRun() {
        app.setFrameGate(nullptr);
        app.stop();
        setFrameMovie(nullptr);
    }
    // Starts with one whole step a frame, free frames too, and the first picture.
    bool start() {
        if (!app.start(&window)) return false;
        app.setVariableStep(false);
        app.picture = 1;
        return true;
    }
    // Runs the gate's frames; their count.
    int run(ListedGate& gate) {
        app.setFrameGate(&gate);
        app.run();
        return int(gate.listed());
    }
};

// A lockstep frame its driver does not look at runs its step and the movie, and is not drawn:
// the window keeps its last picture until a frame that is looked at draws and shows a whole new
// one, even when it records like the last one shown. Free frames are drawn as ever.
TEST_F(RAppBasePictureTest, LockstepFramesNoOneLooksAtAreNotDrawn) {
    const struct {
        const char* name;
        const char* frames;  // as ListedGate lists them
        bool pictureChanges;
        const char* swaps;  // per frame: 's' swapped, '-' not
    } cases[] = {
        {"a grant of four is drawn once, at its end", "uuur", true, "---s"},
        {"an unchanged picture is drawn again after unseen frames", "ruur", false, "s--s"},
        {"free frames are drawn whatever the driver says", "ffff", true, "ssss"},
        {"frames looked at are drawn as ever", "rrrr", false, "s---"},
    };
    for (const auto& c : cases) {
        ListedRun fresh(clock);
        ASSERT_TRUE(fresh.start());
        fresh.app.changes = c.pictureChanges;
        ListedGate gate(fresh.app, fresh.window, c.frames);
        const int frames = fresh.run(gate);
        EXPECT_EQ(gate.swaps, c.swaps) << c.name;
        EXPECT_EQ(fresh.app.updates, frames) << c.name;
        EXPECT_EQ(fresh.movie.steps, frames) << c.name;
        EXPECT_EQ(fresh.movie.advances, frames) << c.name;
        EXPECT_EQ(fresh.app.unreadFrameCount(),
                  std::uint32_t(std::ranges::count(std::string_view(c.frames), 'u')))
            << c.name;
    }
}

// A driver that never looks at the window (a probe playing the program through its own hooks)
// has no frame drawn, free or in lockstep: each frame's steps and movie still run. Under vertical
// sync a free frame that swapped nothing sleeps out its period instead of running the next at once.
TEST_F(RAppBasePictureTest, ADriverThatNeverLooksHasNoFrameDrawnAndItsFreeFramesSleep) {
    const struct {
        const char* name;
        const char* frames;  // as ListedGate lists them
        std::size_t sleeps;  // the free frames after the first, each paced by a sleep
    } cases[] = {
        {"free frames", "ffff", 3},
        {"lockstep frames, looked at or not", "rurr", 0},
        {"free frames after lockstep ones", "ruff", 2},
    };
    for (const auto& c : cases) {
        FakeClock paced;
        ListedRun fresh(paced);
        ASSERT_TRUE(fresh.start());
        fresh.app.setPacingMode(kPacingVSync);
        ASSERT_EQ(fresh.app.pacingMode(), kPacingVSync);
        ListedGate gate(fresh.app, fresh.window, c.frames);
        gate.looks = false;
        const int frames = fresh.run(gate);
        EXPECT_EQ(gate.swaps, std::string(std::size_t(frames), '-')) << c.name;
        EXPECT_EQ(fresh.window.swaps, 0) << c.name;
        EXPECT_EQ(fresh.app.updates, frames) << c.name;
        EXPECT_EQ(fresh.movie.steps, frames) << c.name;
        EXPECT_EQ(fresh.app.unreadFrameCount(), std::uint32_t(frames)) << c.name;
        EXPECT_EQ(paced.sleeps.size(), c.sleeps) << c.name;
    }
}

// A white square sliding right by 30 px a step over a grey ground, in a window that shows the
// parts of its drawing that changed (the drawing is kept between frames): the square is recorded
// as drawn only where it lies.
class SlidingSquareApp final : public RAppBase {
public:
    int drawnFrames = 0;

protected:
    void update() override { ++steps_; }
    void drawScreen(int display) override {
        if (display != 0) return;
        ++drawnFrames;
        drawBox({0, 0, WindowFramebuffer::kWidth, WindowFramebuffer::kHeight}, 96);
        drawBox(square(), 255);
    }
    bool recordPicture(RPictureRecord& record) override {
        record.add(std::uint8_t{96});
        record.endPart();
        record.add(square());
        record.endPart(square());
        return true;
    }

private:
    RViewportRect square() const { return {20 + 30 * steps_, 300, 40, 40}; }
    // A box of window pixels from the top left, through the fixed pipeline.
    static void drawBox(const RViewportRect& box, GLubyte grey) {
        constexpr float w = WindowFramebuffer::kWidth, h = WindowFramebuffer::kHeight;
        const float x0 = 2.0f * float(box.x) / w - 1.0f,
                    x1 = 2.0f * float(box.x + box.width) / w - 1.0f;
        const float y0 = 1.0f - 2.0f * float(box.y + box.height) / h,
                    y1 = 1.0f - 2.0f * float(box.y) / h;
        glUseProgram(0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3ub(grey, grey, grey);
        glRectf(x0, y0, x1, y1);
        RRenderCache& cache = renderCache();
        cache.countDraw();
        cache.currentProgramId = 0;
        cache.state.dirty = RS_DIRTY_ALL;
        cache.state.flush();
    }

    int steps_ = 0;
};

class RAppBaseUnseenFrames : public GlTest {};

// After a grant whose earlier frames went undrawn, the window holds the very picture it holds
// when every frame is drawn: the square where the last step put it, and nowhere else.
TEST_F(RAppBaseUnseenFrames, AfterThemTheWindowShowsTheLastFrameWhole) {
    class PartsWindow final : public KeepingAdapter {
    public:
        bool showsParts() const override { return true; }
        bool showParts(std::span<const RViewportRect>) override {
            lost = false;
            return true;
        }
    };
    WindowFramebuffer target;
    ASSERT_TRUE(target.complete());
    RRenderContext context;
    std::array<RDisplaySettings, 4> settings{};
    settings[1].flags = settings[2].flags = settings[3].flags = RDisplaySettings::kExcluded;
    context.setUpDisplays({{{0, 0, 1280, 720}, {}, {}, {}}}, &settings);
    context.setUpDefaults();
    FakeClock clock;
    const auto play = [&](const char* frames, int& drawn) {
        SlidingSquareApp app;
        PartsWindow window;
        app.setClock(&clock);
        EXPECT_TRUE(app.start(&window));
        app.onResize(WindowFramebuffer::kWidth, WindowFramebuffer::kHeight);
        ListedGate gate(app, window, frames);
        app.setFrameGate(&gate);
        app.run();
        drawn = app.drawnFrames;
        app.setFrameGate(nullptr);
        app.stop();
        return WindowFramebuffer::pixels();
    };
    int drawnEach = 0, drawnSome = 0;
    const auto everyFrame = play("rrrrrrr", drawnEach);
    const auto someFrames = play("ruuuuur", drawnSome);
    EXPECT_EQ(drawnEach, 7);
    EXPECT_EQ(drawnSome, 2);
    EXPECT_TRUE(everyFrame == someFrames) << "the pictures differ";
    const auto white = std::ranges::count(someFrames, std::array<std::uint8_t, 3>{255, 255, 255});
    EXPECT_EQ(white, 40 * 40) << "one square";
    context.releaseAll();
}

TEST(RAppBaseLayout, CoverRoundsUpToMultiplesOfFour) {
    RRenderContext context;
    std::array<RDisplaySettings, 4> settings{};
    settings[0].flags = RDisplaySettings::kCover;
    settings[1].flags = RDisplaySettings::kFitInside;
    context.setUpDisplays({{{0, 0, 1280, 720}, {0, 0, 1280, 720}, {0, 0, 10, 10}, {0, 0, 10, 10}}},
                          &settings);
    FakeAdapter adapter;
    TestApp app;
    ASSERT_TRUE(app.start(&adapter));
    app.onResize(1366, 768);
    EXPECT_EQ(context.windowViewport(0), (RViewportRect{0, 0, 1368, 768}));
    // Fit inside: scale 1.0666, 1365.33 x 768 rounded down, centred by 0.33 px.
    EXPECT_EQ(context.windowViewport(1), (RViewportRect{0, 0, 1364, 768}));
    app.stop();
}

TEST(ComputeFitTransform, ScalesOnlyWhileAnApplicationRuns) {
    EXPECT_FLOAT_EQ(computeFitTransform(false, 800, 600, 400, 300, true, true, true).scaleX(),
                    1.0f);
    FakeAdapter adapter;
    TestApp app;
    ASSERT_TRUE(app.start(&adapter));
    const RFitTransform inside = computeFitTransform(false, 1000, 300, 400, 300, true, true, true);
    EXPECT_FLOAT_EQ(inside.scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(inside.offsetX(), 300.0f);
    const RFitTransform cover = computeFitTransform(false, 1000, 300, 400, 300, true, false, false);
    EXPECT_FLOAT_EQ(cover.scaleY(), 2.5f);
    EXPECT_FLOAT_EQ(cover.offsetY(), 0.0f);
    const RFitTransform stretch =
        computeFitTransform(false, 1000, 300, 400, 300, false, true, true);
    EXPECT_FLOAT_EQ(stretch.scaleX(), 2.5f);
    EXPECT_FLOAT_EQ(stretch.scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(computeFitTransform(true, 1000, 300, 400, 300, true, true, true).scaleX(),
                    1.0f);
    app.stop();
}

TEST(FrameRateMeter, AveragesOverTheLastFrames) {
    FrameRateMeter meter;
    for (int i = 1; i <= 30; ++i) meter.update(i * 16683ull);
    // The first sample's interval runs from stamp 0: 30 frames in 30 x 16.683 ms.
    EXPECT_NEAR(meter.framesPerSecond(), 59.94f, 0.05f);
    EXPECT_NEAR(meter.lastFrameMs(), 16.683f, 0.001f);
    std::uint64_t now = 30 * 16683ull;
    for (int i = 0; i < 70; ++i) meter.update(now += 8000);
    EXPECT_NEAR(meter.framesPerSecond(), 125.0f, 1.0f) << "older frames are dropped";
}

TEST(CountdownTimer, CountsDownAndIgnoresABackwardClock) {
    CountdownTimer timer;
    EXPECT_TRUE(timer.update(0)) << "a disabled timer has run out";
    const std::uint32_t t0 = 1000;
    timer.start(100, t0);
    EXPECT_FALSE(timer.update(t0 + 40));
    EXPECT_EQ(timer.remainingMs(), 60u);
    EXPECT_FALSE(timer.update(t0 + 10));  // backwards: nothing elapsed
    EXPECT_EQ(timer.remainingMs(), 60u);
    EXPECT_TRUE(timer.update(t0 + 200));
    EXPECT_EQ(timer.remainingMs(), 0u);
}
}  // namespace

namespace {
// The built-in image is reached through the started application and only while it runs.
TEST(RAppBase, ServesTheBuiltInDataWhileStarted) {
    FakeAdapter adapter;
    TestApp app;
    EXPECT_FALSE(app.loadFile(u"/shader_def.json"));
    ASSERT_TRUE(app.start(&adapter));
    RRef<RMemBlock> defs = app.loadFile(u"/shader_def.json");
    ASSERT_TRUE(defs);
    EXPECT_GT(defs->size(), 0u);
    EXPECT_EQ(defs->heapIndex(), HEAP_MAIN);
    EXPECT_FALSE(app.loadFile(u"/missing.json"));
    app.stop();
    EXPECT_FALSE(app.loadFile(u"/shader_def.json"));
}

// The owner stops the application: its destructor cannot run the derived tearDown(). Debug
// builds catch a started application being destroyed; other builds still stop the worker
// thread and leave the adapter no callback.
TEST(RAppBaseDeathTest, DestroyedWhileStartedIsCaughtInDebugBuilds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FakeAdapter adapter;
    EXPECT_DEBUG_DEATH(
        {
            TestApp app;
            ASSERT_TRUE(app.start(&adapter));
        },
        "destroyed without stop");
    adapter.draw();  // no callback into the destroyed application
    EXPECT_EQ(RAppBase::instance(), nullptr);
}
}  // namespace
