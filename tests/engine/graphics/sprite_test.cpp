/*
 * Checks the path of a sprite from its settings to the screen: update() on the screen writes four
 * vertices into that screen's quad batch, and draw() then counts the sprites it really drew.
 * Geometry tests read the batch back and compare corners in a centred, y-up space; others check
 * that bad values draw nothing and that textures, screens and colours can change between frames.
 * The last test calls draw() on the sprite itself and inspects the draw state it fills for each
 * material mode.
 */
#include "engine/graphics/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/graphics/quad_batch.h"
#include "engine/graphics/shader.h"
#include "twod_gl_support.h"

namespace {

// Sprites on screen 0 (display 0: 128 x 96 pixels, centre (64, 48)).
class RSpriteTest : public TwodGlTest {
protected:
    R2dScreen& ui() { return screen(SCREEN_UI_WORLD0); }

    // The sprite's four vertices after one update.
    const R2dQuadVertex* update(const RRef<RSprite>& sprite) {
        // The quad is written during the update, so the batch is read only afterwards. The
        // vertices belong to the screen's batch and not to the sprite, which knows just the index
        // of its first one.
        ui().update(1.0f);
        return ui().quadBatch().vertices() + sprite->firstVertex();
    }

    // The corners come in the order top left, bottom left, top right, bottom right. So v[0] and
    // v[3] are opposite corners, and the texture checks need no more than these two.
    static void expectCorners(const R2dQuadVertex* v, const float (&xy)[4][2], float z = 0) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v[i].x, xy[i][0], 1e-4f) << "corner " << i;
            EXPECT_NEAR(v[i].y, xy[i][1], 1e-4f) << "corner " << i;
            EXPECT_FLOAT_EQ(v[i].z, z);
        }
    }
};

}  // namespace

TEST(RSprite, MaterialModesMapToShaderIds) {
    // Indexed by material mode. The ids are not in order, so a new mode needs its own entry here
    // and a higher loop limit below.
    const int expected[] = {1, 17, 14, 15, 16, 11, 12, 9, 10, 13, 18};
    for (std::uint32_t mode = 0; mode < 11; ++mode)
        EXPECT_EQ(shaderIdOfMaterial(mode), expected[mode]) << mode;
    EXPECT_EQ(shaderIdOfMaterial(11), -1);
    // This is -1 stored as unsigned, which must be refused like any other mode past the last.
    EXPECT_EQ(shaderIdOfMaterial(0xFFFFFFFF), -1);
}

TEST(RSprite, ColourSplitsBetweenVertexAndMaterial) {
    RRef<RSprite> sprite = makeRef<RSprite>();
    sprite->setColor(1.5f, 0.5f, -1.0f, 3.0f);
    // The vertex colour is the input clamped to 0 to 1, and the material colour holds what lies
    // above 1. Red 1.5 splits into 1.0 and 1.5, green 0.5 into 0.5 and 1.0, blue -1 into 0 and
    // 1.0. Alpha 3 shows the upper limit of the material part, 2.0.
    EXPECT_EQ(sprite->vertexColor(), (std::array<float, 4>{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(sprite->materialColor(), (std::array<float, 4>{1.5f, 1.0f, 1.0f, 2.0f}));
    EXPECT_EQ(sprite->blendMode(), 1u);
    EXPECT_EQ(sprite->textureAt(3), nullptr);
}

TEST_F(RSpriteTest, QuadFromPositionAnchorAndRectangle) {
    RRef<RTexture> texture = makeTexture(32, 16, 0xFFFFFFFF, 0xFFFFFFFF);
    RRef<RSprite> sprite = addSprite(ui(), texture, 10, 20, 32, 16);
    // Top left at (10, 20) pixels: x - 64, 48 - y in the centred, y-up space.
    expectCorners(update(sprite), {{-54, 28}, {-54, 12}, {-22, 28}, {-22, 12}});
    const R2dQuadVertex* v = update(sprite);
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[3].u, 1.0f);
    EXPECT_FLOAT_EQ(v[3].v, 1.0f);
    EXPECT_EQ(sprite->indexCount(), 6);

    // The anchor is taken off the position: 10 - 16 - 64 = -70 on the left and 48 - (20 - 8) = 36
    // at the top.
    sprite->setAnchor(16, 8);  // the centre of the source rectangle
    expectCorners(update(sprite), {{-70, 36}, {-70, 20}, {-38, 36}, {-38, 20}});
    // With the anchor already in the centre this flag must not move the quad.
    sprite->setFlags(R2D_CENTRED_QUAD, true);
    expectCorners(update(sprite), {{-70, 36}, {-70, 20}, {-38, 36}, {-38, 20}});
    // A 16 x 8 rectangle at scale 2 covers 32 x 16 pixels again, so the corners stay while the
    // texture coordinates shrink: 8 / 32 = 0.25 on the left, (8 + 16) / 32 = 0.75 on the right.
    sprite->setRect(8, 4, 16, 8);
    sprite->setScale(2, 2);
    v = update(sprite);
    expectCorners(v, {{-70, 36}, {-70, 20}, {-38, 36}, {-38, 20}});
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.25f);
    EXPECT_FLOAT_EQ(v[3].u, 0.75f);
    // Flipping swaps the texture coordinates of opposite corners; the corners themselves keep
    // their places, as the last check of this test shows with both flags still set.
    sprite->setFlags(R2D_FLIP_X | R2D_FLIP_Y, true);
    v = update(sprite);
    EXPECT_FLOAT_EQ(v[0].u, 0.75f);
    EXPECT_FLOAT_EQ(v[0].v, 0.75f);
    EXPECT_FLOAT_EQ(v[3].u, 0.25f);

    // The quad's centre is now (10, -20), so its left edge is 10 - 16 = -6 and its top is -20 + 8
    // = -12.
    sprite->setFlags(R2D_CENTRE_COORDINATES, true);  // (10, 20) from the centre, y down
    expectCorners(update(sprite), {{-6, -12}, {-6, -28}, {26, -12}, {26, -28}});
}

// A depth away from the plane z = 0 scales the quad so the camera shows it at its pixels.
TEST_F(RSpriteTest, DepthScalesTowardTheCamera) {
    RRef<RTexture> texture = makeSolid(0xFFFFFFFF);
    RRef<RSprite> sprite = addSprite(ui(), texture, 10, 20, 32, 16);
    sprite->setPosition(10, 20, -24);  // z = 24, half way to the camera: k = (48 - 24) / 48
    // The vertex z is the position's z negated. Each corner of the flat quad is multiplied by k =
    // 0.5: -54 becomes -27 and 28 becomes 14.
    expectCorners(update(sprite), {{-27, 14}, {-27, 6}, {-11, 14}, {-11, 6}}, 24);
    sprite->setPosition(10, 20, 96);  // k = (48 + 96) / 48
    // Here k is 3, so -54 becomes -162 and 28 becomes 84.
    expectCorners(update(sprite), {{-162, 84}, {-162, 36}, {-66, 84}, {-66, 36}}, -96);
}

TEST_F(RSpriteTest, EmptyOrMirroredGeometryDrawsNothing) {
    struct Case {
        const char* name;
        void (*apply)(RSprite&);
    };
    // NaN needs its own cases, because every ordered comparison with it is false and a check such
    // as "size <= 0" would let it pass.
    const Case cases[] = {
        {"zero width", [](RSprite& s) { s.setRect(0, 0, 0, 16); }},
        {"zero height", [](RSprite& s) { s.setRect(0, 0, 16, 0); }},
        {"negative scale", [](RSprite& s) { s.setScale(-1, 1); }},
        {"NaN scale", [](RSprite& s) { s.setScale(std::nanf(""), 1); }},
        {"NaN position", [](RSprite& s) { s.setPosition(std::nanf(""), 0, 0); }},
        {"hidden", [](RSprite& s) { s.setVisible(false); }},
        {"unknown material", [](RSprite& s) { s.setMaterialMode(11); }},
    };
    RRef<RTexture> texture = makeSolid(0xFFFFFFFF);
    for (const Case& c : cases) {
        RRef<RSprite> sprite = addSprite(ui(), texture, 10, 20, 32, 16);
        ui().update(1.0f);
        ui().draw();
        // Drawn once while still valid, so that the 0 below is due to the change and not to a
        // sprite that never worked.
        EXPECT_EQ(ui().drawnCount(), 1u) << c.name;
        // The quad of the last frame is not drawn again either.
        c.apply(*sprite);
        ui().update(1.0f);
        ui().draw();
        EXPECT_EQ(ui().drawnCount(), 0u) << c.name;
        const R2dQuadVertex* v = ui().quadBatch().vertices() + sprite->firstVertex();
        // Even a quad that is not drawn must leave plain numbers in the shared batch.
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(std::isnan(v[i].x) || std::isnan(v[i].y)) << c.name;
        // Taken off the screen, so that the next case counts its own sprite alone.
        sprite->detach();
    }
}

TEST_F(RSpriteTest, TextureArrivingLateIsTakenWholeAtTheNextFrame) {
    RRef<RTexture> texture = makeRef<RTexture>();  // still loading: no pixels
    RRef<RSprite> sprite = makeRef<RSprite>(1);
    sprite->setTexture(texture);
    sprite->setPosition(10, 20, 0);
    sprite->setScreen(&ui());
    sprite->setVisible(true);
    ui().update(1.0f);
    ui().draw();
    EXPECT_EQ(ui().drawnCount(), 0u);
    // The missing size is not stored as an empty rectangle; the sprite stays without one, which
    // lets a later update take the whole texture.
    EXPECT_FALSE(sprite->hasRect());

    ASSERT_TRUE(texture->create(32, 16, 32, 16, 1, 1));
    expectCorners(update(sprite), {{-54, 28}, {-54, 12}, {-22, 28}, {-22, 12}});
    EXPECT_EQ(sprite->rect(), (std::array<float, 4>{0, 0, 32, 16}));
    ui().draw();
    EXPECT_EQ(ui().drawnCount(), 1u);
}

// Setting the same texture again drops a rectangle set earlier.
TEST_F(RSpriteTest, SetTextureAgainShowsTheWholeTexture) {
    RRef<RTexture> texture = makeTexture(32, 16, 0xFFFFFFFF, 0xFFFFFFFF);
    RRef<RSprite> sprite = makeRef<RSprite>(1);
    sprite->setTextureRect(texture, 4, 4, 8, 8);
    EXPECT_EQ(sprite->rect(), (std::array<float, 4>{4, 4, 8, 8}));
    sprite->setTexture(texture);
    // The rectangle is dropped at once, but the new one is filled in only by the update below.
    EXPECT_FALSE(sprite->hasRect());
    sprite->setScreen(&ui());
    sprite->setVisible(true);
    ui().update(1.0f);
    EXPECT_EQ(sprite->rect(), (std::array<float, 4>{0, 0, 32, 16}));
}

// A sprite moved to another screen writes its quad into that screen's batch.
TEST_F(RSpriteTest, MovingToAnotherScreenWritesTheQuadThere) {
    RRef<RTexture> texture = makeSolid(0xFFFFFFFF);
    RRef<RSprite> sprite = addSprite(ui(), texture, 10, 20, 16, 16);
    ui().update(1.0f);
    R2dScreen& other = screen(SCREEN_UI_WORLD_BG_APP);
    sprite->setScreen(&other);
    // The old screen's slot is given back by setScreen() itself, before either screen is updated
    // again.
    EXPECT_EQ(ui().slotBitmap().usedCount(), 0u);
    other.update(1.0f);
    // The first vertex is now an index into the new screen's batch, so it must not be used with
    // the old one.
    const R2dQuadVertex* v = other.quadBatch().vertices() + sprite->firstVertex();
    EXPECT_FLOAT_EQ(v[0].x, -54.0f);
    EXPECT_EQ(sprite->indexCount(), 6);
}

TEST_F(RSpriteTest, CreateSpriteOnScreenZero) {
    RRef<RTexture> texture = makeTexture(32, 16, 0xFFFFFFFF, 0xFFFFFFFF);
    RRef<RSprite> sprite = createSprite(texture, 10, 20, 0, 0, 8, 0, 2.0f, {1.5f, 1, 1, 1}, 2, 100);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->screen(), &ui());
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->rect(), (std::array<float, 4>{0, 0, 32, 16}));  // a zero height: whole
    EXPECT_EQ(sprite->materialColor(), (std::array<float, 4>{1.5f, 1, 1, 1}));
    EXPECT_EQ(sprite->blendMode(), 2u);
    EXPECT_FLOAT_EQ(sprite->depth(), 100.0f);
    // The priority is read through a nine-bit mask, so it can hold 0 to 511.
    EXPECT_EQ((sprite->sortKey() >> sort_key::kPriorityShift) & 0x1FF, 504u);
    // Without its screens the call has nowhere to put a sprite and returns null.
    screens_ = {};
    EXPECT_FALSE(createSprite(texture, 0, 0, 0, 0, 0, 0, 1, {1, 1, 1, 1}, 1, 0));
}

// Each material mode fills the draw state's parameter set from its own textures, flags and
// parameters; only the distortion blend passes the rotation on. The expected set comes from the
// same setter given the values the mode must pass, so a swapped texture or parameter shows.
TEST_F(RSpriteTest, EachMaterialModeFillsItsDrawParameters) {
    // The sizes of the first two differ, 16 x 8 against 32 x 4, so numbers worked out from the
    // wrong texture do not match.
    const RRef<RTexture> t0 = makeTexture(16, 8, 0xFFFF0000, 0xFF00FF00);
    const RRef<RTexture> t1 = makeTexture(32, 4, 0xFF0000FF, 0xFFFFFFFF);
    const RRef<RTexture> t2 = makeSolid(0xFF808080);
    using Fill = std::function<void(ShaderParamExSet&)>;
    const struct {
        std::uint32_t mode;
        int shaderId;
        Fill expected;
        float angle;
    } cases[] = {
        {0, 1, [](ShaderParamExSet& e) { e.type = 0; }, 0},
        {1, 17, [&](ShaderParamExSet& e) { e.setUniversalTransition(t0, true, 0.1f, 0.2f); }, 0},
        {2, 14, [&](ShaderParamExSet& e) { e.setRipple(t0, true, 0.1f, 0.2f, 0.3f); }, 0},
        {3, 15, [](ShaderParamExSet&) {}, 0.7f},  // the numbers are left as they were
        {4, 16, [](ShaderParamExSet& e) { e.setDistortMap(0.1f, 0.2f, 0.3f, 0.4f); }, 0},
        {5, 11, [](ShaderParamExSet& e) { e.setDownsampleColorDepth(); }, 0},
        {6, 12, [](ShaderParamExSet& e) { e.setDownsampleDepth(); }, 0},
        {7, 9, [](ShaderParamExSet& e) { e.setGaussianBlur(0.1f, 0.2f, 0.3f); }, 0},
        {8, 10, [&](ShaderParamExSet& e) { e.setBrightPass(t0, 0.1f, 0.2f); }, 0},
        {9, 13, [](ShaderParamExSet& e) { e.setComposite(); }, 0},
        {10, 18, [](ShaderParamExSet& e) { e.type = 18; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RRef<RSprite> sprite = makeRef<RSprite>(1);
        sprite->setTexture(t0);
        sprite->setTextureAt(1, t1);
        sprite->setTextureAt(2, t2);
        sprite->setPosition(20, 20, 0);
        sprite->setRotation(0.7f);
        sprite->setFlags(R2D_FLIP_Y, true);
        sprite->setMaterialMode(c.mode);
        sprite->setMaterialParams(0.1f, 0.2f, 0.3f, 0.4f);
        sprite->setScreen(&ui());
        sprite->setVisible(true);
        ui().update(1.0f);
        RDrawState& state = ui().currentDrawState();
        // The reset comes before the marker values, which it could otherwise wipe out.
        state.reset();
        state.params.type = 99;
        // Nines mark the numbers a mode leaves alone. The expected set starts with the same nines,
        // so a stray write shows up as well as a missing one.
        state.params.p = {9, 9, 9, 9, 9, 9};
        ASSERT_TRUE(sprite->draw());
        ShaderParamExSet expected;
        expected.p = {9, 9, 9, 9, 9, 9};
        c.expected(expected);
        EXPECT_EQ(state.params.type, c.shaderId);  // a new program types the set
        EXPECT_EQ(state.params.p, expected.p);
        EXPECT_FLOAT_EQ(state.angle, c.angle);
        ASSERT_TRUE(state.program);
        EXPECT_EQ(state.program->id(), c.shaderId);
        EXPECT_EQ(state.textures[1], t1);
        // Keeps the state of this case from carrying over into the next.
        ui().lastDrawState().reset();
    }
}
