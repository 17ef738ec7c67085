// RShader::drawMesh with the unlit mesh programs: a draw that needs no mask, no fog or no colour
// binds the program that leaves that work out, and the picture is the same, pixel for pixel, as
// the whole program's, and as the CPU reference of the whole program.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/fog.h"
#include "engine/graphics/mesh_draw.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/shader_library.h"
#include "program_render.h"

using namespace progtest;

namespace {

constexpr F4 kCamera{0.5f, 0.2f, 2.0f};
constexpr float kFogRange = 3.0f;
constexpr F4 kFogColour{0.2f, 0.4f, 0.9f, 0.6f};
const std::array<float, 12> kWorld = {1.5f, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 1, -1};

// The draw colour in its mode, and whether the quad's vertices are all white.
struct DrawColour {
    F4 value;
    int mode;
    bool whiteVertices;
};
constexpr DrawColour kTinted{{0.9f, 0.8f, 1.0f, 0.7f}, COLOUR_MULTIPLY, false};

class MeshDrawCuts : public ProgramRenderTest {
protected:
    void SetUp() override {
        ProgramRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        context_.setShadersEnabled(true);
        context_.setUpDefaults();
        glGetError();  // the defaults ask for the back buffer while the target is bound
        RFog& fog = *context_.fog();
        fog.lengthParams = {0, kFogRange};
        fog.depthColour = {kFogColour.x, kFogColour.y, kFogColour.z, kFogColour.w};
        tex0_ = gradientTexture(4);
        mask_ = gradientTexture(30);
    }
    void TearDown() override {
        renderCache().shaderCuts = 1;
        tex0_ = {};
        mask_ = {};
        context_.releaseAll();
        ProgramRenderTest::TearDown();
    }

    // The draw of the case, its textures set; uploaded and bound by drawMesh.
    RRef<RShader> prepare(int id, const TestTexture* mask, bool fog, const DrawColour& colour) {
        RRef<RShader> p = getShaderProgram(id);
        EXPECT_TRUE(p && p->program()) << shaderBuildError(id);
        if (!p) return p;
        RMeshDraw draw;
        draw.textures[0] = tex0_.gpu;
        draw.textures[1] = mask ? mask->gpu : nullptr;
        draw.colour = {colour.value.x, colour.value.y, colour.value.z, colour.value.w};
        draw.colourMode = colour.mode;
        draw.whiteVertices = colour.whiteVertices;
        draw.depthFog = fog;
        draw.world = kWorld;
        draw.cameraPosition = {kCamera.x, kCamera.y, kCamera.z};
        p->drawMesh(draw);
        return p;
    }

    // What the whole program computes at a pixel: texel, mask, colour, then the length fog.
    F4 expected(const Varyings& v, const TestTexture* mask, float fogAlpha,
                const DrawColour& colour) const {
        F4 c = tex0_.sample(v[1]);
        if (mask) c.w *= mask->sample(v[1]).x;
        const F4& d = colour.value;
        if (colour.mode == COLOUR_MULTIPLY) c = c * v[2] * d;
        if (colour.mode == COLOUR_ADD) c = c * v[2] * F4{1, 1, 1, d.w} + F4{d.x, d.y, d.z, 0};
        if (colour.mode == COLOUR_TEXTURE_ONLY) c = c * v[2];
        const F4 world{kWorld[0] * v[3].x + kWorld[3], v[3].y, v[3].z + kWorld[11]};
        const float r = std::min(1.0f, len3(world - kCamera) / kFogRange);
        return mixRgb(c, kFogColour, fogAlpha * r * r);
    }

    RRenderContext context_;
    TestTexture tex0_;
    TestTexture mask_;
};

}  // namespace

// Each case draws once with the cuts and once with every program whole; the two pictures must
// be equal, the first must match the reference, and the program bound must leave out exactly
// the work the draw does not need: the mask read when no mask texture is given (unit 1 then
// holds white), the fog mix when the draw has no fog or the fog has no colour, the vertex and
// added colours when the vertices are white and the colour adds nothing, and the multiply too
// when that colour is white.
TEST_F(MeshDrawCuts, DrawsWithoutUnneededWorkAndTheSamePicture) {
    struct Case {
        int id;
        bool mask, fog;
        float fogAlpha;
        DrawColour colour;
        int cuts;
    };
    constexpr F4 kWhite{1, 1, 1, 1};
    // On white vertices: white, a colour the texture-only mode ignores, a tint, a fading add and
    // a brightening one; last a white colour on the coloured quad.
    constexpr DrawColour kWhiteOnWhite{kWhite, COLOUR_MULTIPLY, true};
    constexpr DrawColour kIgnored{{0.3f, 0.2f, 0.1f, 0.5f}, COLOUR_TEXTURE_ONLY, true};
    constexpr DrawColour kTintOnWhite{kTinted.value, COLOUR_MULTIPLY, true};
    constexpr DrawColour kFading{{0, 0, 0, 0.5f}, COLOUR_ADD, true};
    constexpr DrawColour kBrightening{{0.2f, 0.1f, 0, 1}, COLOUR_ADD, true};
    constexpr DrawColour kWhiteOnColours{kWhite, COLOUR_MULTIPLY, false};
    constexpr int kAllColour = CUT_COLOUR | CUT_MULTIPLY;
    const Case cases[] = {
        {2, false, false, 0.6f, kTinted, CUT_MASK | CUT_FOG},
        {2, true, false, 0.6f, kTinted, CUT_FOG},
        {2, false, true, 0.6f, kTinted, CUT_MASK},
        {2, true, true, 0.6f, kTinted, 0},
        {2, false, true, 0.0f, kTinted, CUT_MASK | CUT_FOG},
        {3, false, false, 0.6f, kTinted, CUT_MASK | CUT_FOG},
        {3, true, true, 0.6f, kTinted, 0},
        {5, false, false, 0.6f, kTinted, CUT_MASK | CUT_FOG},
        {2, false, false, 0.6f, kWhiteOnWhite, CUT_MASK | CUT_FOG | kAllColour},
        {3, true, true, 0.6f, kIgnored, kAllColour},
        {2, true, true, 0.6f, kTintOnWhite, CUT_COLOUR},
        {5, false, false, 0.6f, kFading, CUT_MASK | CUT_FOG | CUT_COLOUR},
        {2, false, true, 0.6f, kBrightening, CUT_MASK},
        {5, false, false, 0.6f, kWhiteOnColours, CUT_MASK | CUT_FOG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " mask " << c.mask << " fog " << c.fog
                                        << " alpha " << c.fogAlpha << " mode " << c.colour.mode
                                        << " white " << c.colour.whiteVertices);
        context_.fog()->depthColour[3] = c.fogAlpha;
        const TestTexture* mask = c.mask ? &mask_ : nullptr;
        const float fogAlpha = c.fog ? c.fogAlpha : 0.0f;
        std::array<Vertex, 4> quad = standardQuad();
        if (c.colour.whiteVertices)
            for (Vertex& v : quad) v.colour = kWhite;
        auto vertex = [](const Vertex& v) {
            Varyings out{};
            out[0] = withW(v.position, 1);
            out[1] = v.uv0;
            out[2] = v.colour;
            out[3] = v.position;
            return out;
        };
        glClear(GL_COLOR_BUFFER_BIT);
        const RRef<RShader> cut = prepare(c.id, mask, c.fog, c.colour);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->cut(), c.cuts);
        drawAndCompare(cut, quad, vertex,
                       [&](const Varyings& v) { return expected(v, mask, fogAlpha, c.colour); });
        const auto withCuts = readColour();

        glClear(GL_COLOR_BUFFER_BIT);
        renderCache().shaderCuts = 0;
        const RRef<RShader> whole = prepare(c.id, mask, c.fog, c.colour);
        EXPECT_EQ(whole->cut(), 0);
        draw(whole, quad);
        EXPECT_TRUE(readColour() == withCuts);
        renderCache().shaderCuts = 1;
    }
}

// A draw through the sprite path binds the whole program, even when a mesh draw bound a cut
// one of the same id just before.
TEST_F(MeshDrawCuts, PlainBindTakesTheWholeProgramBack) {
    const RRef<RShader> p = prepare(2, nullptr, false, kTinted);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->cut(), CUT_MASK | CUT_FOG);
    const unsigned cutProgram = p->program();
    p->bind();
    EXPECT_EQ(p->cut(), 0);
    EXPECT_NE(p->program(), cutProgram);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLuint(current), p->program());
}
