// Shading 2D sprites through OpenGL (Mesa's software rasteriser under Xvfb, as the menus run
// there): a frame of two display-sized layers of white sprites, an opaque backdrop and a
// half-transparent layer over it, drawn with the sprite program's cuts (the vertex colour, the
// colour's multiply and the mask read left out) against the same frame with every program whole,
// the baseline; a white unlit mesh over the whole window, as the stage's ground and sky, the same
// two ways; and a menu frame whose cursor moves, redrawn only where its picture changed against
// drawn whole.
#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>

#include "bench/support/bench_heaps.h"
#include "engine/core/app/picture_record.h"
#include "engine/graphics/gl_info.h"
#include "engine/graphics/index_buffer.h"
#include "engine/graphics/mesh_draw.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_unit_limits.h"
#include "engine/graphics/vertex_buffer.h"

namespace sprite_shading_bench {

constexpr int kWidth = 1280, kHeight = 720;  // the window of the 400 x 240 menus at 3x
constexpr int kTextureSide = 256;

// A hidden window's context drawing into a target of the window's size with a depth buffer, the
// render context's four displays (each a quarter) and the screens; null without a display.
struct Scene {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {};
    RRenderContext context;
    std::array<RRef<R2dScreen>, k2dScreenCount> screens;
    std::array<RRef<RSprite>, 2> layers;
    RRef<RSprite> cursor;  // hidden but in the menu frame
};

RRef<RTexture> makeTexture(std::uint8_t alpha) {
    RRef<RTexture> texture = makeRef<RTexture>();
    texture->create(kTextureSide, kTextureSide, kTextureSide, kTextureSide, 1, 1);
    std::uint8_t* pixels = texture->lockPixels();
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            std::uint8_t* p = pixels + y * texture->rowPitch() + x * 4;
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y);
            p[2] = std::uint8_t(x ^ y);
            p[3] = alpha;
        }
    }
    texture->unlockPixels(pixels);
    return texture;
}

bool makeContext(Scene& s) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    s.window = SDL_CreateWindow("bench", 0, 0, 64, 48, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!s.window || !(s.gl = SDL_GL_CreateContext(s.window))) return false;
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return false;
    readGlInfo();
    queryTextureUnitLimits();
    glGenFramebuffers(1, &s.framebuffer);
    glGenRenderbuffers(2, s.renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, s.renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, s.renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              s.renderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              s.renderbuffers[1]);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

Scene* scene() {
    static Scene* made = [] {
        benchHeaps();
        auto* s = new Scene;
        if (!makeContext(*s)) return static_cast<Scene*>(nullptr);
        const int w = kWidth / 2, h = kHeight / 2;
        const std::array<RDisplayRect, 4> rects{
            {{0, 0, w, h}, {w, 0, kWidth, h}, {0, h, w, kHeight}, {w, h, kWidth, kHeight}}};
        s->context.setUpDisplays(rects, nullptr);
        s->context.setShadersEnabled(true);
        s->context.setUpDefaults();
        s->screens = create2dScreens();
        R2dScreen* screen = findScreenById(SCREEN_UI_WORLD0);
        for (std::size_t i = 0; i < s->layers.size(); ++i) {
            RRef<RTexture> texture = makeTexture(i == 0 ? 0xFF : 0x80);
            RRef<RSprite> sprite = makeRef<RSprite>(1);
            sprite->setTexture(texture);
            sprite->setPosition(0, 0, 0);
            sprite->setScale(float(w) / texture->displayWidth(),
                             float(h) / texture->displayHeight());
            sprite->setScreen(screen);
            sprite->setVisible(true);
            s->layers[i] = sprite;
        }
        s->cursor = makeRef<RSprite>(1);
        s->cursor->setTexture(makeTexture(0xC0));
        s->cursor->setScale(64.0f / kTextureSide, 16.0f / kTextureSide);
        s->cursor->setScreen(screen);
        s->cursor->setVisible(false);
        return s;
    }();
    return made;
}

// Display 0 inside the limit (GL window coordinates; none: the whole window).
void drawDisplay(Scene& s, std::optional<RViewportRect> limit) {
    s.context.limitFrame(limit);
    s.context.clear();
    const RDisplayRect r = s.context.displayRect(0);
    s.context.setScissorViewport(r.x0, kHeight - r.y1, r.width(), r.height());
    s.context.beginDisplay(0);
    for (const RRef<R2dScreen>& screen : s.screens)
        if (screen->displayIndex() == 0) screen->draw();
}

void drawFrame(Scene& s) {
    for (const RRef<R2dScreen>& screen : s.screens) screen->update(1.0f);
    drawDisplay(s, std::nullopt);
    glFinish();
}

// Argument: 1 draws with the program's cuts, 0 with every program whole (the baseline).
void BM_SpriteLayers(benchmark::State& state) {
    Scene* s = scene();
    if (!s) {
        state.SkipWithError("no OpenGL context (run under a display)");
        return;
    }
    renderCache().shaderCuts = int(state.range(0));
    for (auto _ : state) drawFrame(*s);
    renderCache().shaderCuts = 1;
    const RDisplayRect r = s->context.displayRect(0);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * r.width() * r.height() * 2);
}
BENCHMARK(BM_SpriteLayers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The unlit mesh program (id 2) over the whole window: a quad of white vertices, its texture
// repeating four times across, drawn opaque. Argument 1 draws with the program's cuts (for it the
// texel alone), 0 with every program whole (the baseline).
void BM_UnlitMesh(benchmark::State& state) {
    Scene* s = scene();
    const RRef<RShader> program = s ? getShaderProgram(2) : nullptr;
    if (!program || !program->program()) {
        state.SkipWithError("no OpenGL context (run under a display) or no unlit mesh program");
        return;
    }
    const RRef<RVertexBuffer> vertices = makeRef<RVertexBuffer>(4, 2, true);
    const float xyz[] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
    const float uv[] = {0, 0, 4, 0, 0, 2, 4, 2};
    const float white[4] = {1, 1, 1, 1};
    vertices->array().setPositions(xyz, 4, 0);
    vertices->array().setTexCoords0(uv, 4, 0);
    for (std::uint32_t i = 0; i < 4; ++i) vertices->array().setColor(white, i);
    vertices->markDirty();
    const RRef<RIndexBuffer> indices = makeRef<RIndexBuffer>(6);
    const std::uint16_t list[] = {0, 1, 2, 2, 1, 3};
    std::copy(std::begin(list), std::end(list), indices->array().data());
    indices->array().setUsed(6);
    RMeshDraw draw;
    draw.textures[0] = makeTexture(0xFF);
    draw.whiteVertices = vertices->whiteColours();
    renderCache().shaderCuts = int(state.range(0));
    renderCache().state.reset();
    renderCache().state.depthTest = 0;
    renderCache().state.cullMode = CULL_NONE;
    glViewport(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program->drawMesh(draw);
        drawBufferRange(program, *indices, *vertices, 0, 6, 0, 0, PRIMITIVE_TRIANGLES, nullptr);
        glFinish();
    }
    renderCache().shaderCuts = 1;
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_UnlitMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A menu frame over the two layers whose 64 x 16 cursor moves a pixel each frame, recorded as the
// frame loop records it. Argument 0 draws it whole (the baseline), 1 only inside the boxes where
// its record differs from the last frame's, over the target that keeps the last picture.
void BM_MenuFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!s) {
        state.SkipWithError("no OpenGL context (run under a display)");
        return;
    }
    const bool byPart = state.range(0) == 1;
    s->cursor->setVisible(true);
    RPictureRecord last, next;
    int frame = 0;
    for (auto _ : state) {
        s->cursor->setPosition(float(200 + (frame & 1)), 120, 0);
        for (const RRef<R2dScreen>& screen : s->screens) screen->update(1.0f);
        next.clear();
        s->context.recordPicture(next);
        for (const RRef<R2dScreen>& screen : s->screens) screen->recordPicture(next);
        RPictureChange change{.anywhere = true};
        if (byPart && frame++ > 0) change = changedArea(last, next);
        if (change.anywhere) drawDisplay(*s, std::nullopt);
        for (const RViewportRect& box : change.placed())
            drawDisplay(*s,
                        RViewportRect{box.x, kHeight - box.y - box.height, box.width, box.height});
        glFinish();
        last.swap(next);
    }
    s->context.limitFrame(std::nullopt);
    s->cursor->setVisible(false);
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace sprite_shading_bench
