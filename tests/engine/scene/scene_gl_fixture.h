// Fixture of the scene tests that draw under Mesa: a render context with its defaults, the scene
// defaults registered, and an offscreen colour and depth target of the fixture's size. Tear-down
// leaves OpenGL as the other suites of the program expect it.
#pragma once

#include <array>
#include <optional>

#include "engine/graphics/gl_test_context.h"
#include "engine/graphics/offscreen_target.h"
#include "engine/graphics/render_context.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/scene_defaults.h"

class SceneGlTest : public GlTest {
protected:
    SceneGlTest(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::array<RDisplayRect, 4> rects{};
        rects.fill({0, 0, width_, height_});
        context_.setUpDisplays(rects, nullptr);
        context_.setShadersEnabled(true);
        context_.setUpDefaults();
        target_.emplace(width_, height_);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, width_, height_);
    }
    void TearDown() override {
        setCurrentCameraNode(nullptr);
        target_.reset();
        context_.releaseAll();
        glUseProgram(0);
        for (int unit = 0; unit < 4; ++unit) {
            glActiveTexture(GL_TEXTURE0 + GLenum(unit));
            glBindTexture(GL_TEXTURE_2D, 0);
            glDisable(GL_TEXTURE_2D);
        }
        glActiveTexture(GL_TEXTURE0);
        for (GLuint i = 0; i < 8; ++i) glDisableVertexAttribArray(i);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        GlTest::TearDown();
    }

    const int width_, height_;
    RRenderContext context_;
    RSceneDefaults sceneDefaults_;
    std::optional<OffscreenTarget> target_;
};
