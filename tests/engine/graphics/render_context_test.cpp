#include "engine/graphics/render_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/util/byte_order.h"
#include "engine/graphics/fog.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/texture.h"
#include "gl_test_context.h"

namespace {

// The program's display configuration: display 2 covers the whole window and is left out of
// the bounds; the draw order is 2, 3, 1, 0.
void setUpProgramDisplays(RRenderContext& context) {
    std::array<RDisplayRect, 4> rects{
        {{0, 0, 400, 240}, {40, 240, 360, 480}, {-227, 0, 627, 480}, {0, 240, 400, 480}}};
    std::array<RDisplaySettings, 4> settings{};
    const int order[4] = {3, 2, 0, 1};
    for (int i = 0; i < 4; ++i) settings[i].order = order[i];
    settings[2].flags = RDisplaySettings::kWholeWindow | RDisplaySettings::kExcluded;
    context.setUpDisplays(rects, &settings);
}

class RRenderContextGl : public GlTest {
protected:
    void TearDown() override {
        context_.releaseAll();
        GlTest::TearDown();
    }

    // One frame as the frame loop draws it, every display's viewport a part of the window.
    void drawFrame() {
        context_.clear();
        const int w = GlTestContext::kWidth, h = GlTestContext::kHeight;
        const RViewportRect viewports[4] = {{0, 0, w, h / 2},
                                            {w / 10, h / 2, w * 8 / 10, h / 2},
                                            {0, 0, w, h},
                                            {0, h / 2, w, h / 2}};
        for (int position = 0; position < context_.displayCount(); ++position) {
            int display = context_.displayInDrawOrder(position);
            RViewportRect v = viewports[display];
            context_.setScissorViewport(v.x, h - v.y - v.height, v.width, v.height);
            context_.beginDisplay(display);
        }
    }

    // Every pixel of the window in the colour.
    static bool windowIs(std::array<std::uint8_t, 3> rgb) {
        std::vector<std::uint8_t> pixels(GlTestContext::kWidth * GlTestContext::kHeight * 4);
        glReadPixels(0, 0, GlTestContext::kWidth, GlTestContext::kHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(int(pixels[i + c]) - int(rgb[c])) > 1) return false;
            }
        }
        return true;
    }

    RRenderContext context_;
};

}  // namespace

TEST(RRenderContext, ConstructionClearsTheSwitches) {
    renderCache().shadersEnabled = 1;
    renderCache().keepFrames = 3;
    RRenderContext context;
    EXPECT_FALSE(context.isReady());
    EXPECT_FALSE(context.shadersEnabled());
    EXPECT_EQ(context.keepFrames(), 0);
    EXPECT_EQ(context.frameCounter(), 0u);
    EXPECT_EQ(RRenderContext::instance(), &context);
}

TEST(RRenderContext, DisplaysFromTheProgramConfiguration) {
    RRenderContext context;
    std::array<RDisplayRect, 4> rects{
        {{400, 240, 0, 0}, {0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}}};
    context.setUpDisplays(rects, nullptr);
    EXPECT_EQ(context.displayRect(0), (RDisplayRect{0, 0, 400, 240}));  // corners put in order
    for (int i = 0; i < 4; ++i) EXPECT_EQ(context.displayInDrawOrder(i), i);  // equal orders

    setUpProgramDisplays(context);
    const int expected[4] = {2, 3, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(context.displayInDrawOrder(i), expected[i]);
    EXPECT_EQ(context.bounds(), (RDisplayRect{0, 0, 400, 480}));
    EXPECT_FLOAT_EQ(context.aspect(2), 854.0f / 480.0f);
}

// A display set up alone (as a screen layout hands its displays over) keeps the others, and when
// its order changed the draw order is sorted again as it stands: displays whose orders become
// equal keep the order they had, where a whole set-up draws them in index order.
TEST(RRenderContext, OneDisplaySetUpKeepsTheOrderOfEqualOrders) {
    RRenderContext context;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(context.displayInDrawOrder(i), i) << "before any set-up";
    setUpProgramDisplays(context);  // 2, 3, 1, 0
    RDisplaySettings lower;
    lower.order = 1;  // display 3's
    context.setUpDisplay(1, RDisplayRect{770, 250, 450, 10}, lower);
    const int kept[4] = {2, 3, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(context.displayInDrawOrder(i), kept[i]);
    EXPECT_EQ(context.displayRect(1), (RDisplayRect{450, 10, 770, 250}));  // corners put in order
    EXPECT_EQ(context.logicalWidth(1), 320);
    EXPECT_EQ(context.windowViewport(1), (RViewportRect{450, 10, 320, 240}));
    EXPECT_EQ(context.bounds(), (RDisplayRect{0, 0, 770, 480})) << "the bounds grow with it";
    RDisplaySettings excluded;
    excluded.order = -1;
    excluded.flags = RDisplaySettings::kExcluded;
    context.setUpDisplay(0, RDisplayRect{0, 0, 2000, 2000}, excluded);
    EXPECT_EQ(context.bounds(), (RDisplayRect{0, 0, 770, 480})) << "an excluded display";
    const int first[4] = {0, 2, 3, 1};  // its new order first, the others as they were
    for (int i = 0; i < 4; ++i) EXPECT_EQ(context.displayInDrawOrder(i), first[i]);

    std::array<RDisplayRect, 4> rects{};
    std::array<RDisplaySettings, 4> settings{};
    for (int i = 0; i < 4; ++i) settings[i].order = i == 0 ? 2 : 1;
    context.setUpDisplays(rects, &settings);
    const int fresh[4] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(context.displayInDrawOrder(i), fresh[i]);

    RRenderContext unset;
    unset.setUpDisplay(2, RDisplayRect{0, 0, 10, 10}, lower);
    EXPECT_TRUE(unset.isReady());
    const int unsetOrder[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(unset.displayInDrawOrder(i), unsetOrder[i]);
}

TEST(RRenderContext, DisplayViewportKeepsItsRectangleAndAppliesSettings) {
    RRenderContext context;
    std::array<RDisplayRect, 4> rects{};
    std::array<RDisplaySettings, 4> settings{};
    settings[1] = {0, 2.0f, 0.5f, 10, 20, 0};
    settings[2].flags = RDisplaySettings::kExcluded;
    context.setUpDisplays(rects, &settings);
    context.setDisplayViewport(1, RDisplayRect{100, 50, 0, 0});
    EXPECT_EQ(context.displayRect(1), (RDisplayRect{100, 50, 0, 0}));
    context.setDisplayViewport(1, RDisplayRect{0, 0, 100, 50});
    context.setDisplayViewport(2, RDisplayRect{-500, -500, 900, 900});
    EXPECT_EQ(context.bounds(), (RDisplayRect{0, 0, 210, 45}));
    EXPECT_EQ(context.logicalWidth(1), 100);
    EXPECT_FLOAT_EQ(context.aspect(1), 2.0f);
    EXPECT_FLOAT_EQ(context.displayToPixel(1)[0], 50.0f);
}

// The application's set-up fills every display with its colour: the whole client area shows
// it, through the fixed-function pipeline and through the GLSL programs alike.
TEST_F(RRenderContextGl, EveryDisplayShowsItsFillColour) {
    for (bool shaders : {false, true}) {
        context_.releaseAll();
        setUpProgramDisplays(context_);
        context_.setShadersEnabled(shaders);
        context_.setUpDefaults();
        context_.setKeepFrames(1);
        ASSERT_TRUE(context_.defaultShader()) << shaders;
        EXPECT_EQ(context_.defaultShader()->program() != 0, shaders);

        context_.setDisplayColour(RColour{0.2f, 0.4f, 0.6f, 1.0f});
        drawFrame();
        EXPECT_TRUE(windowIs({51, 102, 153})) << shaders;
        EXPECT_EQ(context_.drawCounter(), 4u);  // one quad per display

        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        context_.setDisplayColour(RColour{0.0f, 0.0f, 0.0f, 1.0f});
        drawFrame();
        EXPECT_TRUE(windowIs({0, 0, 0})) << shaders;
    }
    EXPECT_TRUE(shaderDefinitionsLoaded());
}

// A display's black fill is a clear of its scissor box, left out where the frame's clear already
// gave every pixel its colour and depth; the window ends up black at depth 1.0 either way. With
// fog or a stored alpha the quad is drawn.
TEST_F(RRenderContextGl, BlackFillIsAClearOnlyWhereSomethingWasDrawn) {
    setUpProgramDisplays(context_);
    context_.setShadersEnabled(true);
    context_.setUpDefaults();
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    const std::uint32_t fills = alphaBits == 0 ? 0u : 4u;  // a stored alpha differs from the clear
    const int w = GlTestContext::kWidth, h = GlTestContext::kHeight;
    struct Case {
        int redDisplay;  // drawn into red at depth 0.25 after its fill; -1 none
        bool fog;
        std::uint32_t draws;
    };
    const Case cases[] = {
        {-1, false, fills}, {2, false, 1u + fills}, {3, false, 1u + fills}, {-1, true, 4u}};
    // drawFrame's viewports, top down.
    const RViewportRect viewports[4] = {
        {0, 0, w, h / 2}, {w / 10, h / 2, w * 8 / 10, h / 2}, {0, 0, w, h}, {0, h / 2, w, h / 2}};
    for (const Case& c : cases) {
        context_.fog()->depthColour[3] = c.fog ? 1.0f : 0.0f;
        const std::uint32_t before = context_.drawCounter();
        context_.clear();
        for (int position = 0; position < context_.displayCount(); ++position) {
            const int display = context_.displayInDrawOrder(position);
            const RViewportRect v = viewports[display];
            context_.setScissorViewport(v.x, h - v.y - v.height, v.width, v.height);
            context_.beginDisplay(display);
            if (display == c.redDisplay) {
                glDepthMask(GL_TRUE);
                glClearColor(1, 0, 0, 1);
                glClearDepth(0.25);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                renderCache().countDraw();
            }
        }
        EXPECT_EQ(context_.drawCounter() - before, c.draws) << c.redDisplay << c.fog;
        std::vector<std::uint8_t> pixels(w * h * 3);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        std::vector<float> depths(w * h);
        glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        // Display 3 (the lower half) stays red only beside display 1, drawn after it.
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool red = c.redDisplay == 3 && y < h / 2 && (x < w / 10 || x >= w * 9 / 10);
                const std::uint8_t* p = &pixels[(y * w + x) * 3];
                const bool ok =
                    red ? p[0] == 255 && p[1] == 0 && p[2] == 0 &&
                              std::abs(depths[y * w + x] - 0.25f) < 1e-3f
                        : p[0] == 0 && p[1] == 0 && p[2] == 0 && depths[y * w + x] == 1.0f;
                wrong += ok ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << c.redDisplay << c.fog;
    }
}

// The last frame's 2D drawing leaves depth writes off; the frame's clear still resets depth, or
// a display that relies on it (its black fill left out) would test against the last frame's.
TEST_F(RRenderContextGl, FrameClearResetsDepthThatTheLastFrameLeftUnwritable) {
    setUpProgramDisplays(context_);
    context_.setUpDefaults();
    context_.setScissorViewport(0, 0, GlTestContext::kWidth, GlTestContext::kHeight);
    context_.beginDisplay(2);
    renderCache().state.flush();  // 2D drawing: depth tested, not written
    GLboolean writable = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writable);
    ASSERT_FALSE(writable);
    // Something drawn at depth 0.25 earlier in that frame.
    glClearDepth(0.25);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    context_.clear();
    GLfloat depth = 0;
    glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(depth, 1.0f);
}

TEST_F(RRenderContextGl, BeginDisplayResetsDepthAndLeaves2dState) {
    setUpProgramDisplays(context_);
    context_.setUpDefaults();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    context_.setScissorViewport(0, 0, GlTestContext::kWidth, GlTestContext::kHeight);
    context_.beginDisplay(2);
    GLfloat depth = 0;
    glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(depth, 1.0f);
    EXPECT_EQ(context_.currentDisplay(), 2);
    const RRenderState& s = renderCache().state;
    EXPECT_TRUE(s.depthTest && s.depthWritesOff && s.depthFunctionForced);
    EXPECT_EQ(s.depthFunction, kDepthLessEqual);
    EXPECT_EQ(renderCache().displayWidth, 854);
    EXPECT_FALSE(isOn(GL_FOG));  // the fog colour's alpha is 0
}

TEST_F(RRenderContextGl, DefaultsAndTheirRelease) {
    setUpProgramDisplays(context_);
    context_.setUpDefaults();
    EXPECT_EQ(context_.defaultShaderId(), 2);
    EXPECT_EQ(context_.materialOfType(1), nullptr);
    ASSERT_TRUE(context_.materialOfType(3));
    EXPECT_EQ(context_.materialOfType(3)->shaderId, 3);
    EXPECT_EQ(context_.defaultMaterial(), context_.materialOfType(2));
    EXPECT_EQ(context_.defaultMaterial()->ambient[0], 0.5f);
    ASSERT_TRUE(context_.fog());
    ASSERT_TRUE(context_.whiteTexture());
    EXPECT_EQ(context_.whiteTexture()->allocatedWidth(), 8);
    ASSERT_TRUE(context_.checkerTexture());
    EXPECT_EQ(context_.checkerTexture()->usedWidth(), 128);
    EXPECT_EQ(context_.collectMask(), 1u);

    context_.releaseAll();
    EXPECT_EQ(context_.defaultShaderId(), 0);
    EXPECT_EQ(context_.defaultShader(), getShaderProgram(0));
    EXPECT_EQ(context_.whiteTexture(), nullptr);
    EXPECT_EQ(getShaderProgram(2), nullptr);
}

// The colour word holds red in its low byte, as in the image code; format 10 keeps the top
// four bits of each channel, red in the lowest bits of the 16-bit pixel.
TEST_F(RRenderContextGl, SolidTextureTakesRedFromTheLowByte) {
    const struct {
        std::uint32_t rgba;
        std::uint16_t pixel;
    } cases[] = {{0xFF0000FF, 0xF00F}, {0x80FF0000, 0x8F00}, {0x0000FF00, 0x00F0},
                 {0xFFFFFFFF, 0xFFFF}, {0xFF000000, 0xF000}, {0x12345678, 0x1357}};
    for (const auto& c : cases) {
        RRef<RTexture> solid = makeSolidTexture(c.rgba);
        ASSERT_TRUE(solid->hasPixels());
        EXPECT_TRUE(solid->isDirty()) << "waits for upload";
        const RImageBuffer image = solid->pixelImage();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                ASSERT_EQ(readLe16(image.row(y) + 2 * x), c.pixel) << std::hex << c.rgba;
            }
    }
}

TEST_F(RRenderContextGl, CheckerTextureSquares) {
    RRef<RTexture> checker = makeCheckerTexture(20, 17, 0xFF000000, 0xFFFFFFFF);
    ASSERT_EQ(checker->usedWidth(), 16);
    ASSERT_EQ(checker->usedHeight(), 16);
    std::uint8_t* pixels = checker->lockPixels();
    auto at = [&](int x, int y) {
        return reinterpret_cast<std::uint32_t*>(pixels + y * checker->rowPitch())[x];
    };
    EXPECT_EQ(at(0, 0), 0xFFFFFFFFu);  // column + row even: colour b
    EXPECT_EQ(at(8, 0), 0xFF000000u);  // odd: colour a
    EXPECT_EQ(at(15, 15), 0xFFFFFFFFu);
    checker->unlockPixels(pixels);
}
