// A hidden SDL window with an OpenGL compatibility context, made once per test program, for the
// tests that talk to OpenGL (run under Xvfb with Mesa). GlTest skips a test when no context can
// be made, and fails it when the test script requires a display.
#pragma once

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/graphics/gl_info.h"
#include "engine/graphics/gl_limits.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/texture_unit_limits.h"
#include "platform/shared_library.h"
#include "support/display_required.h"

class GlTestContext {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    // The shared context, current on the calling thread; null when none could be made.
    // It is torn down when the process exits, before the leak check: left to the libraries'
    // own destructors, the driver's threads and records go in no set order (its worker threads
    // may still run while the checker stops the process, and its records lose the display
    // that holds them). The driver's libraries stay mapped after it: an unloaded library
    // leaves its allocations without names in the leak report.
    static GlTestContext* get() {
        static GlTestContext* context = []() -> GlTestContext* {
            GlTestContext* made = new GlTestContext;
            if (!made->ready_) {
                delete made;
                SDL_Quit();
                return nullptr;
            }
            madeContext() = made;
            std::atexit(tearDownAtExit);
            return made;
        }();
        // A test that made a window of its own leaves that window's context current (or none,
        // once the window is gone): every later test would draw into it.
        if (context && SDL_GL_GetCurrentContext() != context->context_)
            SDL_GL_MakeCurrent(context->window_, context->context_);
        return context;
    }

    ~GlTestContext() {
        if (context_) {
            SDL_GL_MakeCurrent(window_, nullptr);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
    }

private:
    static GlTestContext*& madeContext() {
        static GlTestContext* made = nullptr;
        return made;
    }
    static void tearDownAtExit() {
        delete madeContext();
        madeContext() = nullptr;
        SDL_Quit();
    }

    GlTestContext() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("gl test", 0, 0, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return;
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) return;
        glGetError();
        recordLimits();
        forgetTextureUnitLimits();
        queryTextureUnitLimits();
        platform::keepLoadedLibrariesForLeakReports();
        ready_ = true;
    }

public:
    // Records the context's version and maximum texture size, as the graphics adapter does.
    static void recordLimits() { readGlInfo(); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool ready_ = false;
};

// Fixture of the OpenGL tests: a current context and a fresh render cache.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GlTestContext::get()) {
            SKIP_OR_FAIL_WITHOUT_DISPLAY() << "no OpenGL context: " << SDL_GetError();
        }
        GlTestContext::recordLimits();
        renderCache().clear();
        resetSharedState();
        glViewport(0, 0, GlTestContext::kWidth, GlTestContext::kHeight);
    }
    // Other suites of the program expect the limits of a program without a context.
    void TearDown() override { setGlLimits(0.0f, 1024); }

    // A fresh render cache takes the context for new: the state it shadows goes back to OpenGL's
    // initial values, which an earlier test in the process may have changed (a program or a
    // generic vertex array left in use, a texture unit left on in replace mode, blending, depth or
    // culling left on would draw into this test's frames where the cache believes them off).
    static void resetSharedState() {
        glUseProgram(0);
        GLint units = 0;
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
        for (GLint unit = units - 1; unit >= 0; --unit) {
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glDisable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, 0);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        for (GLenum cap : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_ALPHA_TEST, GL_SCISSOR_TEST,
                           GL_STENCIL_TEST, GL_FOG, GL_LIGHTING})
            glDisable(cap);
        GLint attributes = 0;
        glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
        for (GLint attribute = 0; attribute < attributes; ++attribute)
            glDisableVertexAttribArray(GLuint(attribute));
        for (GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY})
            glDisableClientState(array);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    static GLint getInt(GLenum name) {
        GLint v = 0;
        glGetIntegerv(name, &v);
        return v;
    }
    static bool isOn(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

    // The framebuffer pixel at (x, y), counted from the bottom left.
    static std::array<std::uint8_t, 4> pixel(int x, int y) {
        std::array<std::uint8_t, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
};
