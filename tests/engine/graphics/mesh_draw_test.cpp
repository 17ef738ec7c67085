// RShader::drawMesh: the uniforms it uploads, read back from a program that declares and uses
// every one of them, and the fixed-function state it sets without a program.
#include "engine/graphics/mesh_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/fog.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/texture.h"
#include "gl_test_context.h"
#include "image_folder_loader.h"

namespace {

// Declares every uniform the mesh draw writes and folds all of them into the outputs, so that
// none is optimised away.
constexpr const char* kCaptureVertex = R"(#version 130
in vec3 aPosition;
uniform mat4 projection, worldViewProjection, world, worldInverseTranspose, uvProj, uMtxTex0;
uniform vec4 worldView[3];
uniform mat3 normalMat0;
uniform vec3 camPos, lamp0Vec, smplPointLightPos, rimColor, lightColor, addColor;
uniform vec4 ambientColor, diffuseColor, smplPointLight, planeFogColor, depthFogColor;
uniform vec4 emissionColor, specularColor, mulColor;
uniform vec2 planeFogParam, depthFogParam, lengthFogParam;
uniform float rimPower, shininess;
uniform int lampCount;
uniform vec3 lampPos[8], lampVec[8], lampSpotParam[8];
uniform vec4 lampDiffuse[8], lampAmbient[8], lampSupecular1[8], lampSupecular2[8];
uniform vec4 lampAttnParam[8];
out vec4 vSum;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec4 s = projection * p + worldViewProjection * p + world * p + worldInverseTranspose * p
           + uvProj * p + uMtxTex0 * p + worldView[0] + worldView[1] + worldView[2]
           + vec4(normalMat0 * aPosition, 0.0)
           + vec4(camPos + lamp0Vec + smplPointLightPos + rimColor + lightColor + addColor, 0.0)
           + ambientColor + diffuseColor + smplPointLight + planeFogColor + depthFogColor
           + emissionColor + specularColor + mulColor
           + vec4(planeFogParam + depthFogParam, lengthFogParam)
           + vec4(rimPower + shininess + float(lampCount));
    for (int i = 0; i < 8; ++i)
        s += vec4(lampPos[i] + lampVec[i] + lampSpotParam[i], 0.0) + lampDiffuse[i]
           + lampAmbient[i] + lampSupecular1[i] + lampSupecular2[i] + lampAttnParam[i];
    vSum = s;
    gl_Position = p;
}
)";
// The fragment stage must use vSum, or the linker could drop the vertex uniforms that feed it. It
// samples all three textures for the same reason: an unused sampler has no location to read back.
constexpr const char* kCaptureFragment = R"(#version 130
uniform sampler2D tex0, tex1, tex2;
in vec4 vSum;
out vec4 fColor;
void main() {
    fColor = vSum + texture(tex0, vec2(0.5)) + texture(tex1, vec2(0.5)) + texture(tex2, vec2(0.5));
}
)";

// Runs drawMesh on the capture program and reads back what arrived in its uniforms. The tests fill
// an RMeshDraw from baseDraw(), change the fields under test, draw, and then compare through
// uniform() and intUniform(). No geometry is drawn here and no picture is compared; uniform values
// and cached render state are the whole result.
class MeshDraw : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        context_.setShadersEnabled(true);
        context_.setUpDefaults();
        capture_ = makeRef<RShader>();
        // A failed build is fatal, so GoogleTest does not run the test body with an unusable
        // program. The build log is printed with the failure.
        ASSERT_TRUE(capture_->build(7, memBlockOf(kCaptureVertex), memBlockOf(kCaptureFragment)))
            << capture_->buildLog();
        material_ = makeRef<RMaterial>(7);
        material_->init();
    }
    void TearDown() override {
        // The fixture drops its own references before the context releases its resources, and the
        // base class is taken down last.
        capture_ = nullptr;
        material_ = nullptr;
        context_.releaseAll();
        GlTest::TearDown();
    }

    // Reads one uniform as count floats. GL writes the uniform's full size whatever count says, so
    // count must cover it: 16 for a mat4, 9 for a mat3. For an array, the location is that of
    // element 0, so only that element is returned. The -99 filler makes values that were never
    // written fail the comparison.
    std::vector<float> uniform(int index, int count) const {
        std::vector<float> values(std::size_t(count), -99.0f);
        const int location = capture_->uniformLocation(index);
        EXPECT_GE(location, 0) << shaderUniforms()[index].name;
        if (location >= 0) glGetUniformfv(capture_->program(), location, values.data());
        return values;
    }
    int intUniform(int index) const {
        int value = -99;
        glGetUniformiv(capture_->program(), capture_->uniformLocation(index), &value);
        return value;
    }
    // The starting point for each draw, with no light, fog or blend value set here. Both colours
    // have alpha 0.5, so a product with alpha differs from the plain colour. The draw holds a bare
    // pointer to the fixture's material, so it must not outlive the fixture, and later changes to
    // material_ reach it.
    RMeshDraw baseDraw() const {
        RMeshDraw draw;
        draw.material = material_.get();
        draw.rimColour = {0.4f, 0.6f, 0.8f, 0.5f};
        draw.rimPower = 3.0f;
        draw.colour = {0.2f, 0.4f, 0.6f, 0.5f};
        return draw;
    }
    // Each parameter pair and colour has different numbers, so a value sent to the wrong fog
    // uniform is noticed. Both alphas are above zero, which lets the tests tell a disabled fog
    // from an enabled one.
    void setFog() {
        RFog& fog = *context_.fog();
        fog.lengthParams = {10, 50};
        fog.depthParams = {1, 2};
        fog.depthColour = {0.1f, 0.2f, 0.3f, 0.7f};
        fog.planeParams = {3, 4};
        fog.planeColour = {0.5f, 0.6f, 0.7f, 0.8f};
    }

    RRenderContext context_;
    RRef<RShader> capture_;
    RRef<RMaterial> material_;
};

using Floats = std::vector<float>;

}  // namespace

// Screen blending takes the colour premultiplied by its alpha: the alpha alone for colour
// modes 0 and 2, each channel times alpha for mode 4; then alpha 1 in mode 4.
TEST_F(MeshDraw, ScreenBlendPremultipliesTheColour) {
    struct Case {
        std::uint32_t blend;
        int mode;
        Floats mul, add;
    };
    // With colour {0.2, 0.4, 0.6} and alpha 0.5, screen blending in multiply mode gives {0.1, 0.2,
    // 0.3, 1}. Without it, add mode moves the rgb to the added colour and leaves only the alpha in
    // the multiplier. Halving a float is exact, so the results can be compared with plain
    // equality.
    const Case cases[] = {
        {6, COLOUR_TEXTURE_ONLY, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0}},
        {6, COLOUR_ADD, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0}},
        {6, COLOUR_MULTIPLY, {0.1f, 0.2f, 0.3f, 1}, {0, 0, 0}},
        {0, COLOUR_TEXTURE_ONLY, {1, 1, 1, 1}, {0, 0, 0}},
        {0, COLOUR_ADD, {1, 1, 1, 0.5f}, {0.2f, 0.4f, 0.6f}},
        {0, COLOUR_MULTIPLY, {0.2f, 0.4f, 0.6f, 0.5f}, {0, 0, 0}},
    };
    // The cases share one program, and its uniforms keep their values between draws. The last case
    // therefore also checks that the added colour of the case before it is reset to zero.
    for (const Case& c : cases) {
        RMeshDraw draw = baseDraw();
        draw.blendValue = c.blend;
        draw.colourMode = c.mode;
        capture_->drawMesh(draw);
        EXPECT_EQ(uniform(U_MUL_COLOR, 4), c.mul) << c.blend << " " << c.mode;
        EXPECT_EQ(uniform(U_ADD_COLOR, 3), c.add) << c.blend << " " << c.mode;
        EXPECT_EQ(renderCache().state.blendValue, c.blend);
    }
}

// Additive and screen blending draw without fog, rim light or the main light, whatever the
// flags say.
TEST_F(MeshDraw, AddAndScreenDrawUnfoggedUnlitAndWithoutRim) {
    setFog();
    RMeshDrawLight light;
    light.ambient = {0.1f, 0.1f, 0.1f, 1};
    light.diffuse = {0.2f, 0.2f, 0.2f, 1};
    // 0x12 is function 2 with bit 0x10 added, so the function has to be recognised by its low bits
    // and not by comparing the whole value with 2.
    for (std::uint32_t blend : {2u, 6u, 0x12u}) {
        RMeshDraw draw = baseDraw();
        draw.blendValue = blend;
        draw.depthFog = draw.planeFog = draw.mainLight = true;
        draw.light = &light;
        capture_->drawMesh(draw);
        // Depth and plane fog are switched off through a zero alpha while their rgb is still
        // uploaded. Length fog has no colour of its own here and gets zero parameters instead.
        EXPECT_EQ(uniform(U_DEPTH_FOG_COLOR, 4), (Floats{0.1f, 0.2f, 0.3f, 0})) << blend;
        EXPECT_EQ(uniform(U_PLANE_FOG_COLOR, 4), (Floats{0.5f, 0.6f, 0.7f, 0})) << blend;
        EXPECT_EQ(uniform(U_LENGTH_FOG_PARAM, 2), (Floats{0, 0})) << blend;
        EXPECT_EQ(uniform(U_RIM_POWER, 1), (Floats{0})) << blend;
        EXPECT_EQ(uniform(U_RIM_COLOR, 3), (Floats{0, 0, 0})) << blend;
        // White ambient and diffuse replace the 0.1 and 0.2 of the supplied light, and the
        // direction below is the default, pointing down.
        EXPECT_EQ(uniform(U_AMBIENT_COLOR, 4), (Floats{1, 1, 1, 1})) << blend;
        EXPECT_EQ(uniform(U_DIFFUSE_COLOR, 4), (Floats{1, 1, 1, 1})) << blend;
        EXPECT_EQ(uniform(U_LAMP0_VEC, 3), (Floats{0, -1, 0})) << blend;
    }
}

TEST_F(MeshDraw, FogRimAndMainLightFollowTheFlags) {
    setFog();
    RMeshDrawLight light;
    light.direction = {0, 0, -1};
    light.pointColour = {0.3f, 0.2f, 0.1f, 7};
    light.position = {1, 2, 3};
    // Blue lies outside 0 to 1 in both colours, above it in ambient and below it in diffuse, to
    // exercise both ends of the clamp.
    light.ambient = {0.25f, 0.5f, 2.0f, 1};
    light.diffuse = {0.5f, 0.75f, -1.0f, 1};
    RMeshDraw draw = baseDraw();
    draw.depthFog = draw.planeFog = draw.mainLight = true;
    draw.light = &light;
    capture_->drawMesh(draw);
    EXPECT_EQ(uniform(U_DEPTH_FOG_COLOR, 4), (Floats{0.1f, 0.2f, 0.3f, 0.7f}));
    EXPECT_EQ(uniform(U_DEPTH_FOG_PARAM, 2), (Floats{1, 2}));
    EXPECT_EQ(uniform(U_LENGTH_FOG_PARAM, 2), (Floats{10, 50}));
    EXPECT_EQ(uniform(U_PLANE_FOG_PARAM, 2), (Floats{3, 4}));
    EXPECT_EQ(uniform(U_PLANE_FOG_COLOR, 4), (Floats{0.5f, 0.6f, 0.7f, 0.8f}));
    EXPECT_EQ(uniform(U_RIM_POWER, 1), (Floats{3}));
    EXPECT_EQ(uniform(U_RIM_COLOR, 3), (Floats{0.2f, 0.3f, 0.4f}));  // rgb times alpha
    EXPECT_EQ(uniform(U_LAMP0_VEC, 3), (Floats{0, 0, -1}));
    EXPECT_EQ(uniform(U_SMPL_POINT_LIGHT, 4), (Floats{0.3f, 0.2f, 0.1f, 7}));
    EXPECT_EQ(uniform(U_SMPL_POINT_LIGHT_POS, 3), (Floats{1, 2, 3}));
    EXPECT_EQ(uniform(U_AMBIENT_COLOR, 4), (Floats{0.25f, 0.5f, 1, 1}));  // clamped
    EXPECT_EQ(uniform(U_DIFFUSE_COLOR, 4), (Floats{0.5f, 0.75f, 0, 1}));
    EXPECT_EQ(uniform(U_LIGHT_COLOR, 3), (Floats{1, 1, 1}));
    EXPECT_EQ(uniform(U_SPECULAR_COLOR, 4), (Floats{0, 0, 0, 0}));

    // Flags off: no fog, the default light direction, ambient = ambient + diffuse.
    draw.depthFog = draw.planeFog = draw.mainLight = false;
    // The light is still attached and only the flags change. As uniforms persist in the program,
    // this second draw must overwrite the direction, point light and plane fog values of the first
    // with defaults or zeros; merely not uploading them would leave the old ones in place.
    capture_->drawMesh(draw);
    EXPECT_EQ(uniform(U_DEPTH_FOG_COLOR, 4), (Floats{0.1f, 0.2f, 0.3f, 0}));
    EXPECT_EQ(uniform(U_PLANE_FOG_PARAM, 2), (Floats{0, 0}));
    EXPECT_EQ(uniform(U_LAMP0_VEC, 3), (Floats{0, -1, 0}));
    EXPECT_EQ(uniform(U_SMPL_POINT_LIGHT, 4), (Floats{0, 0, 0, 0}));
    // The sum is clamped too: red is 0.25 + 0.5 = 0.75, while green is 0.5 + 0.75 = 1.25 and
    // becomes 1. Diffuse is then sent as zero, since it has already been counted in the ambient.
    EXPECT_EQ(uniform(U_AMBIENT_COLOR, 4), (Floats{0.75f, 1, 1, 1}));
    EXPECT_EQ(uniform(U_DIFFUSE_COLOR, 4), (Floats{0, 0, 0, 0}));
}

TEST_F(MeshDraw, ShininessIsPowerPlusThreeClamped) {
    // Pairs of material power and expected shininess: 200 + 3 is cut to 128, -10 + 3 is raised to
    // 0, and 5 + 3 = 8 passes unchanged.
    const float cases[][2] = {{200, 128}, {-10, 0}, {5, 8}};
    for (const auto& c : cases) {
        material_->power = c[0];
        capture_->drawMesh(baseDraw());
        EXPECT_EQ(uniform(U_SHININESS, 1), (Floats{c[1]})) << c[0];
    }
}

TEST_F(MeshDraw, MatricesLampsAndSamplers) {
    RMeshDraw draw = baseDraw();
    // The draw's matrices are written row by row. This projection's last row is {0, 0, -1, 0}, so
    // w becomes -z, and world is a 3x4 matrix without its constant last row.
    draw.projection = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, -1, 0};
    draw.worldView = {1, 0, 0, 5, 0, 2, 0, 6, 0, 0, 4, 7, 0, 0, 0, 1};
    draw.world = {2, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3};
    draw.cameraPosition = {4, 5, 6};
    // The combined matrix is projection times worldView. Its first row is 2 * {1, 0, 0, 5} = {2,
    // 0, 0, 10}, and its last is the negated third row of worldView, {0, 0, -4, -7}; read back by
    // column, the 10 and the -7 are both in the final four values.
    capture_->drawMesh(draw);
    // Uniform matrices read back column by column.
    EXPECT_EQ(uniform(U_WORLD_VIEW_PROJECTION, 16),
              (Floats{2, 0, 0, 0, 0, 6, 0, 0, 0, 0, 4, -4, 10, 18, 7, -7}));
    // Maps clip space from -1..1 to 0..1 for texture lookups: half of the x and y rows plus half
    // of the w row. The x translation is 10 / 2 - 7 / 2 = 1.5 and the y translation is 18 / 2 - 7
    // / 2 = 5.5.
    EXPECT_EQ(uniform(U_UV_PROJ, 16),
              (Floats{1, 0, 0, 0, 0, 3, 0, 0, -2, -2, 4, -4, 1.5f, 5.5f, 7, -7}));
    EXPECT_EQ(uniform(U_WORLD_VIEW, 4), (Floats{1, 0, 0, 5}));
    Floats row2(4);
    // The rows of worldView are an array of vec4, and its base location gives only the first row,
    // so the third has to be looked up by its element name.
    glGetUniformfv(capture_->program(), glGetUniformLocation(capture_->program(), "worldView[2]"),
                   row2.data());
    EXPECT_EQ(row2, (Floats{0, 0, 4, 7}));
    // The inverse transpose of the 3x3 part of worldView: scales 1, 2 and 4 become 1, 0.5 and
    // 0.25.
    EXPECT_EQ(uniform(U_NORMAL_MAT0, 9), (Floats{1, 0, 0, 0, 0.5f, 0, 0, 0, 0.25f}));
    EXPECT_EQ(uniform(U_WORLD, 16), (Floats{2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));
    // The columns of an inverse transpose are the rows of the inverse, so the inverse translation
    // appears as every fourth value: -1 / 2 = -0.5, then -2 and -3.
    EXPECT_EQ(uniform(U_WORLD_INVERSE_TRANSPOSE, 16),
              (Floats{0.5f, 0, 0, -0.5f, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1}));
    EXPECT_EQ(uniform(U_CAM_POS, 3), (Floats{4, 5, 6}));
    // The draw was given no lamps, yet the count is 8, so the lamp uniforms need defaults. The
    // first lamp, read below, has zero diffuse colour.
    EXPECT_EQ(intUniform(U_LAMP_COUNT), 8);
    EXPECT_EQ(uniform(U_LAMP_ATTN_PARAM, 4), (Floats{1, 0, 0, 0}));
    EXPECT_EQ(uniform(U_LAMP_SPOT_PARAM, 3), (Floats{-1, -1, 0}));
    EXPECT_EQ(uniform(U_LAMP_DIFFUSE, 4), (Floats{0, 0, 0, 0}));
    EXPECT_EQ(intUniform(U_TEX0), 0);
    EXPECT_EQ(intUniform(U_TEX1), 1);
    // Units 0 and 1 fall back to the white texture; unit 2 stays empty.
    EXPECT_EQ(renderCache().stages.texture(0), context_.whiteTexture());
    EXPECT_EQ(renderCache().stages.texture(1), context_.whiteTexture());
    EXPECT_FALSE(renderCache().stages.texture(2));
}

// Blending functions stop depth writes unless bit 0x10 keeps them; bit 0x8 tests alpha.
TEST_F(MeshDraw, BlendValueSetsDepthWritesAndAlphaTest) {
    RRenderState& state = renderCache().state;
    struct Case {
        std::uint32_t blend;
        std::uint8_t writesOff, alphaTest;
    };
    // 0x9 joins function 1 with the alpha test bit, so it sets both states, while 8 alone tests
    // alpha and leaves depth writes on.
    const Case cases[] = {{1, 1, 0}, {0x12, 0, 0}, {0x9, 1, 1}, {0, 0, 0}, {8, 0, 1}};
    for (const Case& c : cases) {
        RMeshDraw draw = baseDraw();
        draw.blendValue = c.blend;
        capture_->drawMesh(draw);
        EXPECT_EQ(state.blendValue, c.blend);
        EXPECT_EQ(state.depthWritesOff, c.writesOff) << c.blend;
        EXPECT_EQ(state.alphaTest, c.alphaTest) << c.blend;
    }
}

TEST_F(MeshDraw, DepthAlwaysClearsTheForcedDepthFunction) {
    RRenderState& state = renderCache().state;
    // Set by hand so that the two draws can be told apart: an ordinary one must leave the flag
    // alone, and only depthAlways clears it. The dirty bits are emptied first so that a bit left
    // by set-up cannot satisfy the last check.
    state.depthFunctionForced = 1;
    state.dirty = 0;
    capture_->drawMesh(baseDraw());
    EXPECT_EQ(state.depthFunctionForced, 1);
    RMeshDraw draw = baseDraw();
    draw.depthAlways = true;
    capture_->drawMesh(draw);
    EXPECT_EQ(state.depthFunctionForced, 0);
    EXPECT_TRUE(state.dirty & RS_DIRTY_DEPTH);
}

// Without a GL program the matrices go to the fixed pipeline and the combiner adds or
// multiplies the draw colour on unit 1.
TEST_F(MeshDraw, FixedFunctionLoadsMatricesAndTheCombiner) {
    RRef<RShader> fixed = makeRef<RShader>();
    // This shader has no GL program, so drawMesh has to take its fixed-function path.
    fixed->initFixed(23);
    RMeshDraw draw = baseDraw();
    draw.projection = {2, 0, 0, 1, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    draw.colourMode = COLOUR_ADD;
    fixed->drawMesh(draw);
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(projection[0], 2);
    EXPECT_EQ(projection[12], 1);  // column-major: the translation is the fourth column
    const ShTextureCombiner::Unit& unit1 = renderCache().combiner.unit(1);
    // Unit 1 is examined only where at least two texture units are in use.
    if (textureUnitLimits().unitsInUse >= 2) {
        EXPECT_EQ(unit1.colourCombine, COMBINE_ADD);
        EXPECT_EQ(unit1.colourSources[0], SOURCE_CONSTANT);
        EXPECT_EQ(unit1.constant, (std::array<float, 4>{0.2f, 0.4f, 0.6f, 0.5f}));
        // With no colour to apply, unit 1 must hand on the result of unit 0: it replaces its
        // output with the previous stage. This also checks that the add set-up of the first draw
        // does not linger.
        draw.colourMode = COLOUR_TEXTURE_ONLY;
        fixed->drawMesh(draw);
        EXPECT_EQ(renderCache().combiner.unit(1).colourCombine, COMBINE_REPLACE);
        EXPECT_EQ(renderCache().combiner.unit(1).colourSources[0], SOURCE_PREVIOUS);
    }
}
