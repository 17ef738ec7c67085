// Drawing the five screens through OpenGL: the recorded draw calls of the batch, and the
// pixels of a frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/files/embedded_data.h"
#include "engine/core/files/file_loader.h"
#include "engine/core/memory/heap.h"
#include "engine/graphics/quad_batch.h"
#include "engine/graphics/render_cache.h"
#include "twod_gl_support.h"

namespace {

struct DrawCall {
    int shaderId;
    std::uint32_t first, count;
};

class R2dScreenDraw : public TwodGlTest {
protected:
    void SetUp() override {
        TwodGlTest::SetUp();
        setQuadDrawObserver([this](int shaderId, std::uint32_t first, std::uint32_t count) {
            calls_.push_back({shaderId, first, count});
        });
    }
    void TearDown() override {
        setQuadDrawObserver(nullptr);
        TwodGlTest::TearDown();
    }

    // Draws one screen alone and answers its draw calls.
    std::vector<DrawCall> drawScreen(R2dScreen& s) {
        s.update(1.0f);
        calls_.clear();
        context_.setScissorViewport(0, 0, kDisplayWidth, kDisplayHeight);
        context_.beginDisplay(s.displayIndex());
        s.draw();
        EXPECT_EQ(s.drawCallCount(), calls_.size());
        return calls_;
    }

    std::vector<DrawCall> calls_;
};

}  // namespace

TEST_F(R2dScreenDraw, TwoSpritesOfOneStateAreOneDrawCall) {
    RRef<RTexture> texture = makeSolid(0xFFFFFFFF);
    R2dScreen& s = screen(SCREEN_UI_WORLD0);
    RRef<RSprite> a = addSprite(s, texture, 0, 0, 10, 10);
    RRef<RSprite> b = addSprite(s, texture, 20, 0, 10, 10);
    std::vector<DrawCall> calls = drawScreen(s);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].shaderId, 1);
    EXPECT_EQ(calls[0].first, 0u);
    EXPECT_EQ(calls[0].count, 12u);
    EXPECT_EQ(s.drawnCount(), 2u);

    // A colour of its own breaks the batch; so does a blend mode.
    b->setMaterialColor(1, 0.5f, 1, 1);
    EXPECT_EQ(drawScreen(s).size(), 2u);
    b->setMaterialColor(1, 1, 1, 1);
    b->setSortFlags(2);
    EXPECT_EQ(drawScreen(s).size(), 2u);
    b->setSortFlags(1);
    EXPECT_EQ(drawScreen(s).size(), 1u);
}

// Sprites of four textures registered in turn, each texture in a sort group of its own: the
// sort gathers each texture's sprites, so one draw call per texture is all it takes.
TEST_F(R2dScreenDraw, SpritesOverFourTexturesInKeyOrderDrawOncePerTexture) {
    const std::uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    std::vector<RRef<RTexture>> textures;
    for (std::uint32_t c : colours) textures.push_back(makeSolid(c));
    R2dScreen& s = screen(SCREEN_UI_WORLD0);
    std::vector<RRef<RSprite>> sprites;
    for (int i = 0; i < 2048; ++i) {
        RRef<RSprite> sprite = addSprite(s, textures[i % 4], float(i % 128), float(i / 32), 4, 4);
        sprite->setSortGroup(i % 4);
        sprites.push_back(sprite);
    }
    std::vector<DrawCall> calls = drawScreen(s);
    EXPECT_EQ(s.entryCount(), 2048u);
    EXPECT_EQ(s.drawnCount(), 2048u);
    ASSERT_EQ(calls.size(), 4u);
    std::uint32_t first = 0;
    for (const DrawCall& c : calls) {
        EXPECT_EQ(c.first, first);
        EXPECT_EQ(c.count, 512u * 6);
        first += c.count;
    }
    // Unchanged sprites keep their vertices and indices: the next frame draws the same.
    EXPECT_EQ(drawScreen(s).size(), 4u);
}

// Glyph-like sprites placed from the top of the batch merge downward in draw order.
TEST_F(R2dScreenDraw, TopPlacedSpritesMergeToo) {
    RRef<RTexture> texture = makeSolid(0xFFFFFFFF);
    R2dScreen& s = screen(SCREEN_UI_WORLD_BG_APP);
    std::vector<RRef<RSprite>> sprites;
    for (int i = 0; i < 3; ++i) {
        RRef<RSprite> sprite = makeRef<RSprite>(1);
        sprite->useTopSlots();
        sprite->setTexture(texture);
        sprite->setPosition(float(10 * i), 0, 0);
        sprite->setScreen(&s);
        sprite->setVisible(true);
        sprites.push_back(sprite);
    }
    std::vector<DrawCall> calls = drawScreen(s);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 6u);  // capacity 4: indices 6..23
    EXPECT_EQ(calls[0].count, 18u);
    EXPECT_EQ(sprites[0]->firstVertex(), 12);
}

// A sprite whose effect program failed to build is skipped; its neighbours still draw.
TEST_F(R2dScreenDraw, SpriteWithoutItsProgramIsSkipped) {
    RRef<RExpandedMemfsFileLoader> image = createExpandedMemfsFileLoader(embeddedDataBlock());
    ASSERT_TRUE(image);
    buildShaderLibrary([&](std::u16string_view path) -> RRef<RMemBlock> {
        if (path.find(u"transition_ripple") != std::u16string_view::npos) return nullptr;
        return image->loadFile(path, HEAP_MAIN, 4);
    });
    ASSERT_FALSE(getShaderProgram(14));
    RRef<RTexture> texture = makeSolid(0xFFFFFFFF);
    R2dScreen& s = screen(SCREEN_UI_WORLD0);
    RRef<RSprite> a = addSprite(s, texture, 0, 0, 10, 10);
    RRef<RSprite> ripple = addSprite(s, texture, 20, 0, 10, 10);
    ripple->setMaterialMode(MATERIAL_RIPPLE);
    RRef<RSprite> c = addSprite(s, texture, 40, 0, 10, 10);
    RRef<RSprite> unknown = addSprite(s, texture, 60, 0, 10, 10);
    unknown->setMaterialMode(11);
    std::vector<DrawCall> calls = drawScreen(s);
    EXPECT_EQ(s.drawnCount(), 2u);
    for (const DrawCall& call : calls) EXPECT_EQ(call.shaderId, 1);
}

TEST_F(R2dScreenDraw, WithoutTheSpriteProgramNothingIsDrawn) {
    releaseShaderLibrary();
    RRef<RTexture> texture = makeSolid(0xFFFFFFFF);
    R2dScreen& s = screen(SCREEN_UI_WORLD0);
    RRef<RSprite> a = addSprite(s, texture, 0, 0, 10, 10);
    EXPECT_TRUE(drawScreen(s).empty());
    EXPECT_EQ(s.drawnCount(), 0u);
}

// One frame of all five screens, through the GLSL programs and through the fixed-function
// pipeline: where each sprite lands, its colours and how it blends.
TEST_F(R2dScreenDraw, FiveScreensInAFrame) {
    for (bool shaders : {true, false}) {
        SCOPED_TRACE(shaders ? "shaders" : "fixed function");
        setUpContext(shaders);
        // Display 0: an opaque red square under a half-transparent green one.
        RRef<RSprite> red =
            addSprite(screen(SCREEN_UI_WORLD0_BG), makeSolid(0xFFFF0000), 10, 10, 40, 40);
        RRef<RSprite> green =
            addSprite(screen(SCREEN_UI_WORLD0), makeSolid(0xFF00FF00), 30, 30, 40, 40);
        green->setMaterialColor(1, 1, 1, 0.5f);
        // Display 1: a white square tinted through its vertex colour, a grey one brightened
        // through its material colour.
        RRef<RSprite> tinted =
            addSprite(screen(SCREEN_UI_WORLD1), makeSolid(0xFFFFFFFF), 8, 8, 30, 30);
        tinted->setColor(0.5f, 1.0f, 0.25f, 1.0f);
        RRef<RSprite> bright =
            addSprite(screen(SCREEN_UI_WORLD1), makeSolid(0xFF808080), 60, 8, 30, 30);
        bright->setMaterialColor(1.5f, 1, 1, 1);
        RRef<RSprite> dark =
            addSprite(screen(SCREEN_UI_WORLD1), makeSolid(0xFFFFFFFF), 60, 50, 30, 30);
        dark->setMaterialColor(-0.25f, 1, 1, 1);
        // Display 2: two additive squares.
        RRef<RSprite> add1 =
            addSprite(screen(SCREEN_UI_WORLD_BG_APP), makeSolid(0xFF660000), 10, 10, 40, 40);
        RRef<RSprite> add2 =
            addSprite(screen(SCREEN_UI_WORLD_BG_APP), makeSolid(0xFF006600), 30, 30, 40, 40);
        add1->setSortFlags(2);
        add2->setSortFlags(2);
        // Display 3: blue | yellow, mirrored, and a sprite far back at its nominal place.
        RRef<RSprite> mirrored =
            addSprite(screen(SCREEN_UI_WORLD_BG_1), makeTexture(16, 8, 0xFF0000FF, 0xFFFFFF00), 10,
                      10, 64, 32);
        mirrored->setFlags(R2D_FLIP_X, true);
        RRef<RSprite> deep =
            addSprite(screen(SCREEN_UI_WORLD_BG_1), makeSolid(0xFFFFFFFF), 90, 60, 20, 20);
        deep->setPosition(90, 60, 150.0f);

        drawFrame();

        EXPECT_TRUE(near(displayPixel(0, 20, 20), {255, 0, 0}));
        EXPECT_TRUE(near(displayPixel(0, 60, 60), {0, 128, 0}));
        EXPECT_TRUE(near(displayPixel(0, 40, 40), {128, 128, 0}));
        EXPECT_TRUE(near(displayPixel(0, 5, 5), {0, 0, 0}));
        EXPECT_TRUE(near(displayPixel(0, 75, 40), {0, 0, 0}));

        EXPECT_TRUE(near(displayPixel(1, 20, 20), {128, 255, 64}));
        EXPECT_TRUE(near(displayPixel(1, 75, 20), {255, 128, 128}));
        EXPECT_TRUE(near(displayPixel(1, 45, 20), {0, 0, 0}));
        EXPECT_TRUE(near(displayPixel(1, 75, 65), {191, 255, 255}));

        EXPECT_TRUE(near(displayPixel(2, 20, 20), {102, 0, 0}));
        EXPECT_TRUE(near(displayPixel(2, 40, 40), {102, 102, 0}));
        EXPECT_TRUE(near(displayPixel(2, 60, 60), {0, 102, 0}));

        EXPECT_TRUE(near(displayPixel(3, 20, 25), {255, 255, 0}));
        EXPECT_TRUE(near(displayPixel(3, 65, 25), {0, 0, 255}));
        EXPECT_TRUE(near(displayPixel(3, 100, 70), {255, 255, 255}));
        EXPECT_TRUE(near(displayPixel(3, 100, 85), {0, 0, 0}));
        EXPECT_TRUE(near(displayPixel(3, 86, 70), {0, 0, 0}));
    }
}

// Sprites without a mask texture draw with the sprite program that leaves the mask read out;
// sprites with one take the whole program, whose samplers and colours must be set again after
// each switch (plain and masked sprites alternate, drawn in the order they were added; the
// masked ones have no red, which a mask read from the wrong unit would take for alpha). The picture
// equals the one drawn with every program whole: each masked sprite shows only its left half (the
// mask's right half is black), the others show whole, tinted.
TEST_F(R2dScreenDraw, SpritesWithoutAMaskLeaveTheMaskReadOutWithTheSamePicture) {
    const RRef<RTexture> mask = makeTexture(16, 16, 0xFFFFFFFF, 0xFF000000);
    const std::uint32_t colours[5] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF40FF00, 0xFF00FFFF};
    std::vector<RRef<RSprite>> sprites;
    for (int i = 0; i < 5; ++i) {
        RRef<RSprite> sprite =
            addSprite(screen(SCREEN_UI_WORLD0), makeSolid(colours[i]), 4 + 24 * i, 10, 20, 20);
        sprite->setMaterialColor(0.5f + 0.1f * i, 1, 1, 1);
        if (i % 2 == 1) sprite->setTextureAt(1, mask);
        sprites.push_back(sprite);
    }
    auto picture = [&] {
        drawFrame();
        std::vector<std::array<int, 3>> pixels;
        for (int y = 0; y < 48; y += 2)
            for (int x = 0; x < 128; x += 2) pixels.push_back(displayPixel(0, x, y));
        return pixels;
    };
    const auto withCuts = picture();
    drawScreen(screen(SCREEN_UI_WORLD0));
    // The last sprite drawn has no mask and white vertices.
    EXPECT_EQ(getShaderProgram(1)->cut(), CUT_MASK | CUT_COLOUR);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int left = 4 + 24 * i;
        EXPECT_FALSE(near(displayPixel(0, left + 3, 20), {0, 0, 0}, 20));
        if (i % 2 == 1)
            EXPECT_TRUE(near(displayPixel(0, left + 16, 20), {0, 0, 0}));
        else
            EXPECT_FALSE(near(displayPixel(0, left + 16, 20), {0, 0, 0}, 20));
    }
    renderCache().shaderCuts = 0;
    const auto whole = picture();
    drawScreen(screen(SCREEN_UI_WORLD0));
    EXPECT_EQ(getShaderProgram(1)->cut(), 0);
    renderCache().shaderCuts = 1;
    EXPECT_TRUE(whole == withCuts);
}

// Sprites with white vertices and a colour that adds nothing draw with the build that leaves the
// vertex colour out, and the multiply too when that colour is white; the others need it whole.
// Each row is one sprite, drawn in this order: a tinted vertex colour next to a white one on the
// same texture (which must not share its draw), a brightening colour (which adds), a
// half-transparent draw colour and a mask. The picture equals the one drawn with every program
// whole.
TEST_F(R2dScreenDraw, WhiteSpritesLeaveTheVertexColourOutWithTheSamePicture) {
    struct Row {
        std::array<float, 4> vertex;
        std::array<float, 4> material;
        bool masked;
        bool sharedTexture;
    };
    const Row rows[] = {
        {{1, 1, 1, 1}, {1, 1, 1, 1}, false, true},
        {{0.5f, 1, 0.25f, 1}, {1, 1, 1, 1}, false, true},
        {{1, 1, 1, 1}, {0.8f, 1, 0.8f, 1}, false, false},
        {{1, 1, 1, 1}, {1.5f, 1, 1, 1}, false, false},
        {{1, 1, 1, 1}, {1, 1, 1, 0.5f}, false, false},
        {{1, 1, 1, 0.5f}, {1, 1, 1, 1}, false, false},
        {{1, 1, 1, 1}, {1, 0.5f, 1, 1}, true, false},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, false, false},
    };
    const RRef<RTexture> shared = makeTexture(16, 16, 0xFF2080C0, 0xFFC08020);
    const RRef<RTexture> mask = makeTexture(16, 16, 0xFFFFFFFF, 0xFF000000);
    std::vector<RRef<RSprite>> sprites;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const float x = 4 + 15 * float(i);
        RRef<RTexture> texture =
            row.sharedTexture ? shared : makeTexture(16, 16, 0xFF40C080, 0x80FF4020 + 8 * i);
        RRef<RSprite> sprite = addSprite(screen(SCREEN_UI_WORLD0), texture, x, 10, 14, 30);
        sprite->setColor(row.vertex[0], row.vertex[1], row.vertex[2], row.vertex[3]);
        if (row.material != std::array<float, 4>{1, 1, 1, 1})
            sprite->setMaterialColor(row.material[0], row.material[1], row.material[2],
                                     row.material[3]);
        if (row.masked) sprite->setTextureAt(1, mask);
        sprites.push_back(sprite);
    }
    auto picture = [&] {
        drawFrame();
        std::vector<std::array<int, 3>> pixels;
        for (int y = 8; y < 44; y += 3)
            for (int x = 0; x < 128; ++x) pixels.push_back(displayPixel(0, x, y));
        return pixels;
    };
    const auto withCuts = picture();
    drawScreen(screen(SCREEN_UI_WORLD0));
    // The last row is white, its colour too.
    EXPECT_EQ(getShaderProgram(1)->cut(), CUT_MASK | CUT_COLOUR | CUT_MULTIPLY);
    renderCache().shaderCuts = 0;
    const auto whole = picture();
    renderCache().shaderCuts = 1;
    EXPECT_TRUE(whole == withCuts);
    // The tinted sprite beside the white one on its texture shows its own tint.
    EXPECT_FALSE(near(displayPixel(0, 6, 20), displayPixel(0, 21, 20), 20));
}

// An object that draws by itself ends the pending batch first.
TEST_F(R2dScreenDraw, UnbatchableObjectFlushesThePendingRange) {
    class SelfDrawn final : public R2dRenderObject {
    public:
        explicit SelfDrawn(const std::vector<DrawCall>& calls)
            : R2dRenderObject(9), calls_(calls) {}
        int kind() const override { return R2D_KIND_NONE; }
        bool draw() override {
            drawnAfter = calls_.size();
            return true;
        }
        std::size_t drawnAfter = 99;

    private:
        const std::vector<DrawCall>& calls_;
    };
    RRef<RTexture> texture = makeSolid(0xFFFFFFFF);
    R2dScreen& s = screen(SCREEN_UI_WORLD0);
    RRef<RSprite> a = addSprite(s, texture, 0, 0, 10, 10);
    RRef<SelfDrawn> self = makeRef<SelfDrawn>(calls_);
    self->setScreen(&s);
    self->setVisible(true);
    RRef<RSprite> b = addSprite(s, texture, 20, 0, 10, 10);
    std::vector<DrawCall> calls = drawScreen(s);
    EXPECT_EQ(self->drawnAfter, 1u);  // a was drawn before it
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(s.drawnCount(), 2u);
}

// A sprite released between the update and the draw is not reached through the entries.
TEST_F(R2dScreenDraw, SpriteReleasedBeforeTheDraw) {
    RRef<RTexture> texture = makeSolid(0xFFFFFFFF);
    R2dScreen& s = screen(SCREEN_UI_WORLD0);
    RRef<RSprite> a = addSprite(s, texture, 0, 0, 10, 10);
    RRef<RSprite> b = addSprite(s, texture, 20, 0, 10, 10);
    s.update(1.0f);
    b = nullptr;
    calls_.clear();
    s.draw();
    EXPECT_EQ(s.drawnCount(), 1u);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].count, 6u);
}

// Fault: the batch uploaded only the range marked in the drawn frame, so a quad written by an
// update without a draw and then hidden for a frame was never uploaded: shown again, the sprite
// drew at its old place.
TEST_F(R2dScreenDraw, QuadWrittenWithoutADrawIsUploadedLater) {
    R2dScreen& s = screen(SCREEN_UI_WORLD0);
    RRef<RSprite> sprite = addSprite(s, makeSolid(0xFFFF0000), 10, 10, 20, 20);
    drawFrame();
    ASSERT_TRUE(near(displayPixel(0, 20, 20), {255, 0, 0}));
    sprite->setPosition(70, 50, 0.0f);
    s.update(1.0f);  // the display is not drawn this frame
    sprite->setVisible(false);
    drawFrame();
    sprite->setVisible(true);
    drawFrame();
    EXPECT_TRUE(near(displayPixel(0, 80, 60), {255, 0, 0}));
    EXPECT_TRUE(near(displayPixel(0, 20, 20), {0, 0, 0}));
}

// A black cover drawn first on a display that holds only the frame's black clear changes no
// pixel and is left out; anything under it, a colour of its own or a stored alpha draws it.
TEST_F(R2dScreenDraw, BlackOverAClearDisplayIsLeftOut) {
    const RRef<RTexture> white = makeSolid(0xFFFFFFFF);
    const RRef<RTexture> black = makeSolidTexture(0xFF000000);
    const RRef<RTexture> red = makeSolid(0xFFFF0000);
    struct Case {
        const char* name;
        bool alphaChannel;
        int cover;               // 0 black vertex colour, 1 black texture, 2 dark red vertex colour
        std::int16_t redScreen;  // a red square drawn before the cover; -1 none
        std::size_t calls;
        std::array<int, 3> pixel;  // inside the square's area
    };
    const Case cases[] = {
        {"black colour", false, 0, -1, 0, {0, 0, 0}},
        {"black texture", false, 1, -1, 0, {0, 0, 0}},
        {"dark red", false, 2, -1, 1, {51, 0, 0}},
        {"red below, same screen", false, 0, SCREEN_UI_WORLD0, 2, {0, 0, 0}},
        {"red below, screen before", false, 0, SCREEN_UI_WORLD0_BG, 2, {0, 0, 0}},
        {"stored alpha", true, 0, -1, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, c.alphaChannel ? GL_RGBA8 : GL_RGB8, kWidth,
                              kHeight);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        context_.setDisplayColour(RColour{0.0f, 0.0f, 0.0f, 1.0f});
        RRef<RSprite> under;
        if (c.redScreen >= 0) {
            under = addSprite(screen(c.redScreen), red, 10, 10, 40, 40);
            under->setPriority(500);  // underneath
        }
        RRef<RSprite> cover = addSprite(screen(SCREEN_UI_WORLD0), c.cover == 1 ? black : white, 0,
                                        0, kDisplayWidth, kDisplayHeight);
        cover->setPriority(1);
        if (c.cover == 0) cover->setColor(0, 0, 0, 1);
        if (c.cover == 2) cover->setColor(0.2f, 0, 0, 1);
        calls_.clear();
        drawFrame();
        EXPECT_EQ(calls_.size(), c.calls);
        EXPECT_EQ(screen(SCREEN_UI_WORLD0).drawnCount(), c.redScreen == SCREEN_UI_WORLD0 ? 2u : 1u);
        EXPECT_TRUE(near(displayPixel(0, 20, 20), c.pixel));
        EXPECT_TRUE(near(displayPixel(0, 100, 80), c.pixel));
        under = nullptr;
        cover = nullptr;
    }
}

// A sprite of alpha 0 under a blend that weighs it by its alpha (over, add, subtract) changes no
// pixel: it is left out, what is pending below it drawn first (two calls, not three). Replacing,
// or any alpha above 0, draws it.
TEST_F(R2dScreenDraw, ATransparentSpriteIsLeftOut) {
    const RRef<RTexture> red = makeSolid(0xFFFF0000), green = makeSolid(0xFF00FF00);
    struct Case {
        const char* name;
        std::uint32_t blend;
        float alpha;
        std::size_t calls;
        std::array<int, 3> pixel;  // where the green sprite lies over the lower red one
    };
    const Case cases[] = {
        {"over", 1, 0.0f, 2, {255, 0, 0}},     {"add", 2, 0.0f, 2, {255, 0, 0}},
        {"subtract", 3, 0.0f, 2, {255, 0, 0}}, {"over, alpha 0.2", 1, 0.2f, 3, {204, 51, 0}},
        {"replace", 0, 0.0f, 3, {0, 255, 0}},
    };
    R2dScreen& s = screen(SCREEN_UI_WORLD0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RRef<RSprite> below = addSprite(s, red, 10, 10, 40, 40);
        below->setPriority(300);
        RRef<RSprite> middle = addSprite(s, green, 10, 10, 40, 40);
        middle->setPriority(200);
        middle->setSortFlags(c.blend);
        middle->setColor(1, 1, 1, c.alpha);
        RRef<RSprite> above = addSprite(s, red, 60, 10, 20, 20);
        above->setPriority(100);
        calls_.clear();
        drawFrame();
        EXPECT_EQ(calls_.size(), c.calls);
        EXPECT_TRUE(near(displayPixel(0, 30, 30), c.pixel));
        EXPECT_TRUE(near(displayPixel(0, 70, 20), {255, 0, 0}));
    }
}

// The window may give a display more pixels than its rectangle has (a whole-window display, or
// one fitted into a larger window) before the screens are made. A screen still places objects
// in the display's own units, so a sprite of the display's size fills its window viewport.
TEST_F(R2dScreenDraw, ScreenUnitsStayTheDisplaysSizeInALargerViewport) {
    struct Case {
        int display;
        std::int16_t screenId;
        RViewportRect viewport;  // window pixels, y from the top
    };
    const Case cases[] = {
        {2, SCREEN_UI_WORLD_BG_APP, {0, 0, kWidth, kHeight}},  // whole window, twice the size
        {0, SCREEN_UI_WORLD0, {32, 0, 192, 144}},              // fitted at 1.5 times
    };
    RRef<RTexture> redGreen = makeTexture(32, 32, 0xFFFF0000, 0xFF00FF00);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        setUpContext(true);
        context_.setWindowViewport(c.display, c.viewport);
        context_.updateWindowViewport(c.display);
        screens_ = {};
        screens_ = create2dScreens();
        R2dScreen& s = screen(c.screenId);
        EXPECT_FLOAT_EQ(s.viewportWidth(), float(kDisplayWidth));
        EXPECT_FLOAT_EQ(s.viewportHeight(), float(kDisplayHeight));
        RRef<RSprite> sprite = addSprite(s, redGreen, 0, 0, kDisplayWidth, kDisplayHeight);
        s.update(1.0f);
        context_.clear();
        const RViewportRect& v = c.viewport;
        context_.setScissorViewport(v.x, kHeight - v.y - v.height, v.width, v.height);
        context_.beginDisplay(c.display);
        s.draw();
        glFinish();
        const auto windowPixel = [](int x, int y) {
            std::uint8_t rgba[4] = {};
            glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
        };
        const int x0 = v.x + 2, x1 = v.x + v.width - 3, y0 = v.y + 2, y1 = v.y + v.height - 3;
        EXPECT_TRUE(near(windowPixel(x0, y0), {255, 0, 0}));
        EXPECT_TRUE(near(windowPixel(x0, y1), {255, 0, 0}));
        EXPECT_TRUE(near(windowPixel(v.x + v.width / 4, y1), {255, 0, 0}));
        EXPECT_TRUE(near(windowPixel(v.x + v.width * 3 / 4, y0), {0, 255, 0}));
        EXPECT_TRUE(near(windowPixel(x1, y0), {0, 255, 0}));
        EXPECT_TRUE(near(windowPixel(x1, y1), {0, 255, 0}));
        sprite = nullptr;
    }
}

TEST(RTexture, AllBlackUntilItsPixelsAreWrittenAgain) {
    EXPECT_TRUE(makeSolidTexture(0xFF000000)->isAllBlack());
    EXPECT_TRUE(makeSolidTexture(0x00000000)->isAllBlack());
    EXPECT_FALSE(makeSolidTexture(0xFF000001)->isAllBlack());
    RRef<RTexture> texture = makeSolidTexture(0xFF000000);
    std::uint8_t* pixels = texture->lockPixels();
    texture->unlockPixels(pixels);
    EXPECT_FALSE(texture->isAllBlack());
}
