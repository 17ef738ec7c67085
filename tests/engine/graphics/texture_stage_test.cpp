/*
 * Exercises the texture units of the shared render cache, then the shader parameters derived from
 * a texture's size. Setting a texture only records it and marks the unit dirty; the flush uploads
 * waiting pixels and binds the units in OpenGL. The tests therefore look at the masks before a
 * flush and at the real bindings after it. The stage outlives a single test, so the fixture clears
 * it each time.
 */
#include "engine/graphics/texture_stage.h"

#include <gtest/gtest.h>

#include "engine/graphics/shader_param_set.h"
#include "engine/graphics/texture.h"
#include "gl_test_context.h"

namespace {

class ShTextureStageGl : public GlTest {
protected:
    void TearDown() override {
        // The cache goes first: a texture that is still referenced from a unit would survive the
        // release of unused ones.
        renderCache().clear();
        releaseUnusedTextures();
        GlTest::TearDown();
    }

    // A texture of one colour whose pixels wait for their upload.
    static RRef<RTexture> solid(std::uint32_t bgra, std::uint16_t w = 8, std::uint16_t h = 8,
                                std::uint16_t allocatedW = 8, std::uint16_t allocatedH = 8) {
        RRef<RTexture> t(new RTexture);
        EXPECT_TRUE(t->create(w, h, allocatedW, allocatedH, 1, 1));
        std::uint8_t* pixels = t->lockPixels();
        // Fills the whole allocation, not just the used part: 8 x 8 pixels are 256 bytes, so 64
        // values.
        for (int i = 0; i < t->byteSize() / 4; ++i)
            reinterpret_cast<std::uint32_t*>(pixels)[i] = bgra;
        t->unlockPixels(pixels);
        return t;
    }
    static GLint boundOn(int unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        // OpenGL answers for the active unit only, hence the switch before the query and the
        // return to unit 0 after it.
        GLint name = getInt(GL_TEXTURE_BINDING_2D);
        glActiveTexture(GL_TEXTURE0);
        return name;
    }
};

}  // namespace

TEST_F(ShTextureStageGl, SetTextureMarksOnlyChanges) {
    ShTextureStage& stage = renderCache().stages;
    RRef<RTexture> red = solid(0xFFFF0000);
    // Starts from a clean mask, so that the bits seen below come from this test's own calls.
    stage.flush();
    EXPECT_EQ(stage.dirtyMask(), 0);
    // Unit 16 and sampler mode 11 are refused, and null on an empty unit changes nothing. All
    // three report false, the same answer as for a repeated setting.
    EXPECT_FALSE(stage.setTexture(16, red));
    EXPECT_FALSE(stage.setTexture(0, red, 11));
    EXPECT_FALSE(stage.setTexture(0, nullptr));
    EXPECT_TRUE(stage.setTexture(3, red, 2));
    EXPECT_FALSE(stage.setTexture(3, red, 2));
    // The same texture with another sampler mode is a change too.
    EXPECT_TRUE(stage.setTexture(3, red, 1));
    EXPECT_EQ(stage.boundMask(), 1 << 3);
    EXPECT_EQ(stage.dirtyMask(), 1 << 3);
    EXPECT_TRUE(stage.setTexture(3, nullptr));
    EXPECT_EQ(stage.boundMask(), 0);
}

TEST_F(ShTextureStageGl, FlushUploadsAndBindsUnits) {
    ShTextureStage& stage = renderCache().stages;
    RRef<RTexture> red = solid(0xFFFF0000);
    stage.setTexture(1, red);
    ASSERT_TRUE(red->isDirty());
    stage.flush();
    EXPECT_FALSE(red->isDirty());
    EXPECT_EQ(boundOn(1), GLint(red->glName()));
    EXPECT_EQ(boundOn(0), 0);
    // The GL_TEXTURE_2D switch belongs to each unit, so unit 1 must have it on while unit 0 has it
    // off.
    glActiveTexture(GL_TEXTURE1);
    EXPECT_TRUE(isOn(GL_TEXTURE_2D));
    glActiveTexture(GL_TEXTURE0);
    EXPECT_FALSE(isOn(GL_TEXTURE_2D));
    EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

// A texture whose pixels cannot reach OpenGL yet draws as the white fallback; without a
// fallback nothing is bound.
TEST_F(ShTextureStageGl, UnusableTextureDrawsAsFallback) {
    ShTextureStage& stage = renderCache().stages;
    RRef<RTexture> pending(new RTexture);  // no pixels, no OpenGL texture yet
    RRef<RTexture> red = solid(0xFFFF0000);
    // A usable texture on unit 0 shows that the fallback later replaces unit 2 alone.
    stage.setTexture(0, red);
    stage.setTexture(2, pending, 3);
    stage.flush();
    EXPECT_EQ(boundOn(2), 0);
    EXPECT_NE(stage.dirtyMask(), 0);  // given up: tried again at the next draw

    RRef<RTexture> white = solid(0xFFFFFFFF);
    stage.setFallback(white);
    stage.flush();
    EXPECT_EQ(boundOn(0), GLint(red->glName()));
    EXPECT_EQ(boundOn(2), GLint(white->glName()));
    EXPECT_EQ(stage.texture(2), pending);  // the unit still holds its own texture
    EXPECT_EQ(stage.samplerMode(2), 3);
}

TEST_F(ShTextureStageGl, ParameterSetsReadTheImagePartOfTextures) {
    RRef<RTexture> image = solid(0xFF000000, 300, 200, 512, 256);
    ShaderParamExSet set;
    set.setRipple(image, false, 0.5f, 2.0f, 0.25f);
    EXPECT_EQ(set.type, 14);
    // The image fills 300 of 512 columns and 200 of 256 rows: 300 / 512 = 0.5859375 and 200 / 256
    // = 0.78125. The inverse of p[5] is the height over the width, 200 / 300.
    EXPECT_FLOAT_EQ(set.p[3], 0.5859375f);
    EXPECT_FLOAT_EQ(set.p[4], 0.78125f);
    EXPECT_FLOAT_EQ(1.0f / set.p[5], 2.0f / 3.0f);
    set.setRipple(image, true, 0.5f, 2.0f, 0.25f);
    // The flag only turns the sign of the height share.
    EXPECT_FLOAT_EQ(set.p[4], -0.78125f);

    set.setUniversalTransition(image, true, 0.5f, 0.0f);
    EXPECT_EQ(set.type, 17);
    // Neither 0.5 nor 0.0 arrives here unchanged: p[1] holds 1 / 255. The height share in p[2]
    // stays positive although the flag is set, unlike in the ripple.
    EXPECT_FLOAT_EQ(set.p[1], 1.0f / 255);
    EXPECT_FLOAT_EQ(set.p[2], 0.78125f);

    // The set still has type 17 from the transition, so a first number of 0 must actively put the
    // type back to 0. A null image gives 0 as well.
    set.setBrightPass(image, 0.0f, 2.0f);
    EXPECT_EQ(set.type, 0);
    set.setBrightPass(nullptr, 1.0f, 2.0f);
    EXPECT_EQ(set.type, 0);
    set.setBrightPass(image, 1.0f, 2.0f);
    EXPECT_EQ(set.type, 10);
}
