/*
 * Checks the values that new materials and fogs start with and pass on to their clones, then
 * uploads effect parameters to real shader programs and reads the uniforms back from GL. The
 * upload test needs a GL context and the shader library, which the fixture builds after the base
 * set-up. A parameter set carries a type, and a set of another type must leave a program's
 * uniforms as they were.
 */
#include "engine/graphics/material.h"

#include <gtest/gtest.h>

#include "engine/graphics/fog.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_library.h"
#include "gl_test_context.h"
#include "image_folder_loader.h"

TEST(RMaterial, MadeInitialisedAndCloned) {
    RRef<RMaterial> m = makeRef<RMaterial>(3);
    EXPECT_EQ(m->type, 0);
    EXPECT_EQ(m->rimPower, 6.0f);
    EXPECT_EQ(m->rimColour[1], 0.125f);
    m->init();
    EXPECT_EQ(m->ambient, (RMaterial::Colour{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(m->emission[3], 1.0f);
    m->setGaussianBlur(0.25f, 0.5f, 2.0f);
    m->power = 7.0f;
    RRef<RMaterial> copy = m->clone();
    EXPECT_EQ(copy->shaderId, 3);
    // setGaussianBlur gave the material type 9 and put its third argument in p[2].
    EXPECT_EQ(copy->type, 9);
    EXPECT_EQ(copy->p[2], 2.0f);
    EXPECT_EQ(copy->power, 7.0f);
    EXPECT_EQ(copy->refCount(), 1);
    // No library: no program, so users skip the draw.
    EXPECT_EQ(m->shader(), nullptr);
}

TEST(RFog, NewFogIsZeroAndClonesCopy) {
    RRef<RFog> fog = makeRef<RFog>();
    EXPECT_EQ(fog->depthColour, (std::array<float, 4>{}));
    fog->lengthParams = {1.0f, 2.0f};
    EXPECT_EQ(fog->clone()->lengthParams[1], 2.0f);
}

class ShaderParamExSetGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base set-up returns only from that function, so it is checked here before
        // the library is built.
        if (IsSkipped()) return;
        renderCache().shadersEnabled = 1;
        buildShaderLibrary(loadFromImageFolder);
    }
    void TearDown() override {
        releaseShaderLibrary();
        GlTest::TearDown();
    }

    static float uniform(const RShader& program, int index, int component = 0) {
        float values[4] = {};
        // GL writes as many floats as the uniform has components, so four are enough for a vector.
        glGetUniformfv(program.program(), program.uniformLocation(index), values);
        return values[component];
    }
};

TEST_F(ShaderParamExSetGl, UploadsOnlyToTheProgramOfItsType) {
    RRef<RShader> blur = getShaderProgram(9);
    ASSERT_TRUE(blur && blur->program());
    blur->bind();
    ShaderParamExSet set;
    set.setGaussianBlur(0.25f, 0.5f, 3.0f);
    set.apply(*blur);
    EXPECT_EQ(uniform(*blur, U_BLUR_OFFSET, 1), 0.5f);
    EXPECT_EQ(uniform(*blur, U_BLOOM_SCALE), 3.0f);

    ShaderParamExSet other;
    other.type = 10;
    // If these were uploaded, the bloom scale would read 7 instead of the 3 left by the blur set.
    other.p = {7, 7, 7, 7, 7, 7};
    other.apply(*blur);  // a bright-pass set on the blur program uploads nothing
    EXPECT_EQ(uniform(*blur, U_BLOOM_SCALE), 3.0f);

    RRef<RShader> down = getShaderProgram(12);
    down->bind();
    // Width and height differ so that component 1 can only match the height's inverse.
    renderCache().displayWidth = 400;
    renderCache().displayHeight = 200;
    set.setDownsampleDepth();
    set.apply(*down);
    EXPECT_EQ(uniform(*down, U_SCREEN_SIZE_INV, 1), 1.0f / 200);
}
