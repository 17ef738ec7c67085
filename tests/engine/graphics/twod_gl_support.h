// The set-up of the 2D drawing tests that talk to OpenGL: a 256 x 192 framebuffer object cut
// into four displays of 128 x 96 pixels (0 top left, 1 top right, 2 bottom left, 3 bottom
// right), a render context with its defaults, the five screens, solid and two-colour textures,
// frames drawn as the application draws them, and pixels read in display coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "gl_test_context.h"

class TwodGlTest : public GlTest {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 192;
    static constexpr int kDisplayWidth = 128;
    static constexpr int kDisplayHeight = 96;

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers_[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        setDefault2dFlags(R2D_DEPTH_SORT);
        setUpContext(true);
    }

    void TearDown() override {
        screens_ = {};
        if (framebuffer_) {
            context_.releaseAll();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(2, renderbuffers_);
            // The frames leave the last display's scissor box on; the next test in this
            // process draws to the whole target.
            glDisable(GL_SCISSOR_TEST);
        }
        setDefault2dFlags(0);
        GlTest::TearDown();
    }

    // Defaults with the GLSL programs or the fixed-function pipeline, and new screens.
    void setUpContext(bool shaders) {
        screens_ = {};
        context_.releaseAll();
        const std::array<RDisplayRect, 4> rects{
            {{0, 0, 128, 96}, {128, 0, 256, 96}, {0, 96, 128, 192}, {128, 96, 256, 192}}};
        context_.setUpDisplays(rects, nullptr);
        context_.setShadersEnabled(shaders);
        context_.setUpDefaults();
        screens_ = create2dScreens();
    }

    R2dScreen& screen(std::int16_t id) { return *findScreenById(id); }

    // One frame: every screen updated, then every display filled and its screens drawn (the
    // background screen of display 0 first).
    void drawFrame() {
        for (const RRef<R2dScreen>& s : screens_) s->update(1.0f);
        drawDisplays();
    }
    // Every display filled and its screens drawn as they stand, without an update.
    void drawDisplays() {
        context_.clear();
        for (int display = 0; display < 4; ++display) {
            const RDisplayRect r = context_.displayRect(display);
            context_.setScissorViewport(r.x0, kHeight - r.y1, r.width(), r.height());
            context_.beginDisplay(display);
            for (const RRef<R2dScreen>& s : screens_) {
                if (s->displayIndex() == display) s->draw();
            }
        }
        glFinish();
    }

    // The pixel at (x, y) of a display, counted from its top left.
    std::array<int, 3> displayPixel(int display, int x, int y) const {
        const RDisplayRect r = context_.displayRect(display);
        std::uint8_t rgba[4] = {};
        glReadPixels(r.x0 + x, kHeight - 1 - (r.y0 + y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    static ::testing::AssertionResult near(std::array<int, 3> actual, std::array<int, 3> expected,
                                           int tolerance = 3) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(actual[i] - expected[i]) > tolerance) {
                return ::testing::AssertionFailure()
                       << "(" << actual[0] << ", " << actual[1] << ", " << actual[2]
                       << ") instead of (" << expected[0] << ", " << expected[1] << ", "
                       << expected[2] << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // A width x height texture of 32-bit pixels, left half one colour and right half another
    // (0xAARRGGBB).
    static RRef<RTexture> makeTexture(int width, int height, std::uint32_t left,
                                      std::uint32_t right) {
        RRef<RTexture> texture = makeRef<RTexture>();
        texture->create(std::uint16_t(width), std::uint16_t(height), std::uint16_t(width),
                        std::uint16_t(height), 1, 1);
        std::uint8_t* pixels = texture->lockPixels();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = x < width / 2 ? left : right;
                std::uint8_t* p = pixels + y * texture->rowPitch() + x * 4;
                p[0] = std::uint8_t(c);  // B, G, R, A
                p[1] = std::uint8_t(c >> 8);
                p[2] = std::uint8_t(c >> 16);
                p[3] = std::uint8_t(c >> 24);
            }
        }
        texture->unlockPixels(pixels);
        return texture;
    }
    static RRef<RTexture> makeSolid(std::uint32_t argb) { return makeTexture(16, 16, argb, argb); }

    // A visible sprite of the whole texture at (x, y), scaled to width x height pixels.
    static RRef<RSprite> addSprite(R2dScreen& screen, const RRef<RTexture>& texture, float x,
                                   float y, float width, float height) {
        RRef<RSprite> sprite = makeRef<RSprite>(1);
        sprite->setTexture(texture);
        sprite->setPosition(x, y, 0.0f);
        sprite->setScale(width / texture->displayWidth(), height / texture->displayHeight());
        sprite->setScreen(&screen);
        sprite->setVisible(true);
        return sprite;
    }

    RRenderContext context_;
    std::array<RRef<R2dScreen>, k2dScreenCount> screens_;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {};
};
