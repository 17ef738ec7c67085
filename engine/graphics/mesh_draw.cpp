// RShader::drawMesh: the uniforms of the GLSL programs, or the fixed-function matrices and
// combiner, for one mesh draw.
#include "engine/graphics/mesh_draw.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/fog.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/render_presets.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_unit_limits.h"

namespace {

using Matrix4 = RMatrix4Array;
// Compared with the low three bits of a draw's blend value.
constexpr int kBlendAdd = 2;
constexpr int kBlendScreen = 6;
constexpr int kLampCount = 8;

// Row-major product a x b; with column vectors b acts first, so projection x worldView takes a
// vertex to view space and then to clip space.
Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    return r;
}

// A stride of 4 skips the translation column of a 3 x 4 or 4 x 4 matrix.
float det3(const float* m, int stride) {
    auto at = [&](int r, int c) { return m[r * stride + c]; };
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

// Inverse transpose of the upper 3 x 3 of a matrix with rows of `stride` floats: each
// cofactor divided by the determinant; a zero determinant gives the zero matrix.
std::array<float, 9> inverseTranspose3(const float* m, int stride) {
    std::array<float, 9> r{};
    const float det = det3(m, stride);
    if (det == 0.0f) return r;
    auto at = [&](int row, int col) { return m[row * stride + col]; };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Taking the next two rows and columns cyclically builds the cofactor's sign in. For i
            // = 0, j = 1 the rows are 1, 2 and the columns 2, 0, giving m12 m20 - m10 m22, which
            // is already the negated minor.
            const int r0 = (i + 1) % 3, r1 = (i + 2) % 3, c0 = (j + 1) % 3, c1 = (j + 2) % 3;
            r[3 * i + j] = (at(r0, c0) * at(r1, c1) - at(r0, c1) * at(r1, c0)) / det;
        }
    return r;
}

// The transpose of the inverse of an affine 3 x 4 matrix, as a 4 x 4.
Matrix4 worldInverseTranspose(const std::array<float, 12>& w) {
    const std::array<float, 9> it = inverseTranspose3(w.data(), 4);  // = (R^-1)^T
    // Inverse translation: -R^-1 t, whose components are columns of it times t.
    std::array<float, 3> t{};
    // Transposing moves the inverse translation into the bottom row. With no rotation and a
    // translation of (5, 0, 0), t is (-5, 0, 0) and the last row becomes -5, 0, 0, 1.
    for (int i = 0; i < 3; ++i) t[i] = -(it[i] * w[3] + it[3 + i] * w[7] + it[6 + i] * w[11]);
    return {it[0], it[1], it[2], 0, it[3], it[4], it[5], 0,
            it[6], it[7], it[8], 0, t[0],  t[1],  t[2],  1};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Runs before the matrix upload and the combiner setup, which both read the bound mask it leaves.
// Units 0 and 1 get white when the draw has no texture, so a multiply by them changes nothing;
// unit 2 has no such fallback and receives the null itself.
void setTextureUnits(const RMeshDraw& draw) {
    RRenderContext* context = RRenderContext::instance();
    RRef<RTexture> white = context ? context->whiteTexture() : nullptr;
    ShTextureStage& stages = renderCache().stages;
    stages.setTexture(0, draw.textures[0] ? draw.textures[0] : white);
    stages.setTexture(1, draw.textures[1] ? draw.textures[1] : white);
    stages.setTexture(2, draw.textures[2]);
}

void uploadMatrices(const RShader& p, const RMeshDraw& draw) {
    const ShTextureStage& stages = renderCache().stages;
    if (stages.boundMask() != 0) {
        for (int i = 0; i < 4; ++i) {
            // Sampler i reads unit i, which relies on the four U_TEX ids being consecutive. The
            // loop also covers unit 3, which setTextureUnits does not touch. Samplers above 0 that
            // the program lacks are skipped.
            if (!stages.texture(i) || (i > 0 && p.uniformLocation(U_TEX0 + i) < 0)) continue;
            p.setInts(U_TEX0 + i, &i, 1);
        }
        p.setMatrix4(U_MTX_TEX0, draw.textureMatrix.data());
    }
    // The product is worked out only when the program has a uniform that takes it.
    if (p.uniformLocation(U_WORLD_VIEW_PROJECTION) >= 0 || p.uniformLocation(U_UV_PROJ) >= 0) {
        const Matrix4 wvp = multiply(draw.projection, draw.worldView);
        p.setMatrix4(U_WORLD_VIEW_PROJECTION, wvp.data());
        // Maps clip space to texture space: x becomes 0.5x + 0.5w, so x = -w gives 0 and x = w
        // gives 1 after the divide. y is treated alike, while z and w pass through.
        static constexpr Matrix4 kBias = {0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0.5f,
                                          0,    0, 1, 0,    0, 0,    0, 1};
        p.setMatrix4(U_UV_PROJ, multiply(kBias, wvp).data());
    }
    // Just the first three rows go up, as three vectors of four floats; the fourth row of
    // worldView is not relied on.
    p.setFloats(U_WORLD_VIEW, draw.worldView.data(), 4, 3);
    p.setMatrix4(U_PROJECTION, draw.projection.data());
    // Normals need the inverse transpose to stay perpendicular to a surface under uneven scaling.
    p.setMatrix3(U_NORMAL_MAT0, inverseTranspose3(draw.worldView.data(), 4).data());
    // Completes the 3 x 4 world matrix with the affine row 0, 0, 0, 1.
    const Matrix4 world = {draw.world[0],
                           draw.world[1],
                           draw.world[2],
                           draw.world[3],
                           draw.world[4],
                           draw.world[5],
                           draw.world[6],
                           draw.world[7],
                           draw.world[8],
                           draw.world[9],
                           draw.world[10],
                           draw.world[11],
                           0,
                           0,
                           0,
                           1};
    p.setMatrix4(U_WORLD, world.data());
    p.setMatrix4(U_WORLD_INVERSE_TRANSPOSE, worldInverseTranspose(draw.world).data());
    p.setFloats(U_CAM_POS, draw.cameraPosition.data(), 3);
}

// The two switches arrive already cleared for add and screen blends. A fog that is off is still
// uploaded, as zero parameters and a colour of alpha 0, so values from an earlier draw do not
// linger in the program.
void uploadFog(const RShader& p, bool depthFog, bool planeFog) {
    RRenderContext* context = RRenderContext::instance();
    const RRef<RFog> fog = context ? context->fog() : nullptr;
    // With no context or no fog set, a default RFog supplies the values.
    const RFog none;
    const RFog& f = fog ? *fog : none;
    static constexpr float kOff[2] = {0, 0};
    p.setFloats(U_PLANE_FOG_PARAM, planeFog ? f.planeParams.data() : kOff, 2);
    std::array<float, 4> colour = f.planeColour;
    if (!planeFog) colour[3] = 0;
    p.setFloats(U_PLANE_FOG_COLOR, colour.data(), 4);
    p.setFloats(U_DEPTH_FOG_PARAM, depthFog ? f.depthParams.data() : kOff, 2);
    p.setFloats(U_LENGTH_FOG_PARAM, depthFog ? f.lengthParams.data() : kOff, 2);
    colour = f.depthColour;
    if (!depthFog) colour[3] = 0;
    p.setFloats(U_DEPTH_FOG_COLOR, colour.data(), 4);
}

// The system keeps no list of active lamps: every entry is an empty lamp.
void uploadLamps(const RShader& p) {
    // The lamp count stands for the whole group: a program without it gets none of the lamp
    // uniforms.
    if (p.uniformLocation(U_LAMP_COUNT) < 0) return;
    p.setInts(U_LAMP_COUNT, &kLampCount, 1);
    static constexpr std::array<float, 4 * kLampCount> kZero{};
    std::array<float, 4 * kLampCount> attn{}, spot{};
    for (int i = 0; i < kLampCount; ++i) {
        // Attenuation takes four floats per lamp and spot three, hence the two strides: lamp 2
        // starts at index 8 in attn and at index 6 in spot.
        attn[4 * i] = 1;
        spot[3 * i] = -1;
        spot[3 * i + 1] = -1;
    }
    p.setFloats(U_LAMP_POS, kZero.data(), 3, kLampCount);
    p.setFloats(U_LAMP_VEC, kZero.data(), 3, kLampCount);
    p.setFloats(U_LAMP_DIFFUSE, kZero.data(), 4, kLampCount);
    p.setFloats(U_LAMP_AMBIENT, kZero.data(), 4, kLampCount);
    p.setFloats(U_LAMP_SUPECULAR1, kZero.data(), 4, kLampCount);
    p.setFloats(U_LAMP_SUPECULAR2, kZero.data(), 4, kLampCount);
    p.setFloats(U_LAMP_ATTN_PARAM, attn.data(), 4, kLampCount);
    p.setFloats(U_LAMP_SPOT_PARAM, spot.data(), 3, kLampCount);
}

// Receives mainLight already cleared for add and screen blends. Without the main light the
// direction points down and the point light is black at the origin, so the uniforms have defined
// values in either case.
void uploadLight(const RShader& p, const RMeshDraw& draw, bool addOrScreen, bool mainLight) {
    const RMeshDrawLight none;
    const RMeshDrawLight& light = draw.light ? *draw.light : none;
    static constexpr float kDown[3] = {0, -1, 0};
    static constexpr float kZero[4] = {0, 0, 0, 0};
    static constexpr float kOne[4] = {1, 1, 1, 1};
    p.setFloats(U_LAMP0_VEC, mainLight ? light.direction.data() : kDown, 3);
    p.setFloats(U_SMPL_POINT_LIGHT, mainLight ? light.pointColour.data() : kZero, 4);
    p.setFloats(U_SMPL_POINT_LIGHT_POS, mainLight ? light.position.data() : kZero, 3);
    p.setFloats(U_LIGHT_COLOR, kOne, 3);
    // Keeps the exponent in 0 to 128: power 0 or no material gives 3, and power 200 gives 128.
    const float shininess =
        std::clamp((draw.material ? draw.material->power : 0.0f) + 3, 0.0f, 128.0f);
    p.setFloats(U_SHININESS, &shininess, 1);
    p.setFloats(U_EMISSION_COLOR, kZero, 4);
    // Add and screen blends keep these ones, so the light does not tint them.
    std::array<float, 4> ambient{1, 1, 1, 1}, diffuse{1, 1, 1, 1};
    if (!addOrScreen) {
        for (int i = 0; i < 4; ++i) {
            // Without the main light its diffuse part is folded into the ambient, so the mesh is
            // lit evenly: ambient 0.4 and diffuse 0.3 go up as 0.7 and 0. The sum is clamped, so
            // the 1 + 1 of a new light gives 1.
            ambient[i] =
                clamp01(mainLight ? light.ambient[i] : light.ambient[i] + light.diffuse[i]);
            diffuse[i] = mainLight ? clamp01(light.diffuse[i]) : 0.0f;
        }
    }
    p.setFloats(U_AMBIENT_COLOR, ambient.data(), 4);
    p.setFloats(U_DIFFUSE_COLOR, diffuse.data(), 4);
    p.setFloats(U_SPECULAR_COLOR, kZero, 4);
}

// The mulColor and addColor uniforms of a draw colour in a colour mode.
struct MeshColours {
    std::array<float, 4> mul{1, 1, 1, 1};
    std::array<float, 3> add{0, 0, 0};
};

// In add mode the rgb is added while alpha still multiplies; texture-only keeps the neutral 1 and
// 0. cutsOf uses this function too, so it judges exactly the values that uploadColour sends.
MeshColours meshColoursOf(const RColour& c, int mode) {
    MeshColours colours;
    if (mode == COLOUR_ADD) {
        colours.mul[3] = c.a;
        colours.add = {c.r, c.g, c.b};
    } else if (mode == COLOUR_MULTIPLY) {
        colours.mul = {c.r, c.g, c.b, c.a};
    }
    return colours;
}

void uploadColour(const RShader& p, const RColour& c, int mode) {
    const MeshColours colours = meshColoursOf(c, mode);
    p.setFloats(U_MUL_COLOR, colours.mul.data(), 4);
    p.setFloats(U_ADD_COLOR, colours.add.data(), 3);
}

void uploadUniforms(const RShader& p, const RMeshDraw& draw, const RColour& colour, int mode) {
    uploadMatrices(p, draw);
    // The mask drops the flag bits: 0x12, add with kept depth writes, gives 2.
    const int function = int(draw.blendValue & 7);
    const bool addOrScreen = function == kBlendAdd || function == kBlendScreen;
    uploadFog(p, draw.depthFog && !addOrScreen, draw.planeFog && !addOrScreen);
    uploadLamps(p);
    const float rimPower = addOrScreen ? 0.0f : draw.rimPower;
    // Alpha serves as the rim's strength and is multiplied in here, since the uniform takes three
    // floats: a red of 0.25 with alpha 0.5 goes up as 0.125. Add and screen blends get a black
    // rim.
    std::array<float, 3> rim{};
    if (!addOrScreen)
        rim = {draw.rimColour[0] * draw.rimColour[3], draw.rimColour[1] * draw.rimColour[3],
               draw.rimColour[2] * draw.rimColour[3]};
    p.setFloats(U_RIM_POWER, &rimPower, 1);
    p.setFloats(U_RIM_COLOR, rim.data(), 3);
    uploadLight(p, draw, addOrScreen, draw.mainLight && !addOrScreen);
    uploadColour(p, colour, mode);
}

bool finite(const std::array<float, 4>& colour) {
    return std::all_of(colour.begin(), colour.end(), [](float v) { return std::isfinite(v); });
}

// Whether the depth fog the draw uploads (see uploadFog) can change a pixel. It cannot when the
// draw asks for none, the blend takes none, the fog's colour has alpha 0 or the range is not
// above 0.1, where the programs give no length fog; a colour that is not finite stays, as the
// mix would spread it.
bool depthFogShows(const RMeshDraw& draw) {
    const int function = int(draw.blendValue & 7);
    if (!draw.depthFog || function == kBlendAdd || function == kBlendScreen) return false;
    RRenderContext* context = RRenderContext::instance();
    const RRef<RFog> fog = context ? context->fog() : nullptr;
    const RFog none;
    // Falls back to the same default as uploadFog, so the test sees the values that will be
    // uploaded. A change to the fallback in one must be made in the other.
    const RFog& f = fog ? *fog : none;
    if (!finite(f.depthColour)) return true;
    return f.depthColour[3] != 0.0f && f.lengthParams[1] > 0.1f;
}

// The work of the program that this draw can leave out without changing a pixel: the mask
// read when unit 1 holds the white texture (a factor of exactly 1), the fog mix when the fog
// adds nothing, the vertex colour and the added colour when the vertices are white and the
// colour (as uploaded) adds nothing, and the multiply as well when that colour is white.
int cutsOf(const RMeshDraw& draw, const RColour& colour, int mode) {
    // With the switch off, no cuts are requested.
    if (!renderCache().shaderCuts) return 0;
    RRenderContext* context = RRenderContext::instance();
    const RRef<RTexture> white = context ? context->whiteTexture() : nullptr;
    // Repeats the fallback of setTextureUnits, so a draw with no mask counts as having the white
    // one. The white texture must have a GL name before the read may be dropped.
    const RRef<RTexture>& mask = draw.textures[1] ? draw.textures[1] : white;
    int cuts = 0;
    if (white && white->glName() && mask == white) cuts |= CUT_MASK;
    if (!depthFogShows(draw)) cuts |= CUT_FOG;
    const MeshColours colours = meshColoursOf(colour, mode);
    // In add mode with colour (0, 0, 0, 0.5) nothing is added, so CUT_COLOUR is set; the
    // multiplier is (1, 1, 1, 0.5), so the multiply stays. CUT_MULTIPLY is therefore given only
    // together with CUT_COLOUR.
    if (draw.whiteVertices && colours.add == std::array<float, 3>{0, 0, 0}) {
        cuts |= CUT_COLOUR;
        if (colours.mul == std::array<float, 4>{1, 1, 1, 1}) cuts |= CUT_MULTIPLY;
    }
    return cuts;
}

// Rebuilds the draw colour's effect in fixed function. With two units, unit 0 multiplies the
// texture by the vertex colour and unit 1 applies the draw colour. It reads the bound mask, so the
// textures must be set first.
void configureCombiner(const RColour& colour, int mode) {
    ShTextureCombiner& combiner = renderCache().combiner;
    const bool anyTexture = renderCache().stages.boundMask() != 0;
    const bool multi = textureUnitLimits().unitsInUse >= 2;
    // Applies to rgb alone; the combines that use it multiply alpha even in add mode, which
    // matches meshColoursOf.
    const int c = mode == COLOUR_ADD ? COMBINE_ADD : COMBINE_MODULATE;
    // Replace copies its first source, so the unit hands on the previous result unchanged.
    auto passOn = [&](int unit) {
        combiner.setColourSources(unit, SOURCE_PREVIOUS, SOURCE_PREVIOUS, SOURCE_PREVIOUS);
        combiner.setAlphaSources(unit, SOURCE_PREVIOUS, SOURCE_PREVIOUS, SOURCE_PREVIOUS);
        combiner.setCombine(unit, COMBINE_REPLACE, COMBINE_REPLACE);
    };
    auto sources = [&](int unit, int s0, int s1, int s2) {
        combiner.setColourSources(unit, s0, s1, s2);
        combiner.setAlphaSources(unit, s0, s1, s2);
    };
    auto constant = [&](int unit) {
        combiner.setConstantColour(unit, colour.r, colour.g, colour.b, colour.a);
    };
    if (anyTexture && multi) {
        // Modulate and add read the first two sources; the third only fills the slot.
        sources(0, SOURCE_PRIMARY_COLOR, SOURCE_TEXTURE0, SOURCE_PREVIOUS);
        combiner.setCombine(0, COMBINE_MODULATE, COMBINE_MODULATE);
        if (mode == COLOUR_TEXTURE_ONLY) {
            passOn(1);
        } else {
            RRenderContext* context = RRenderContext::instance();
            // Fixed function skips a unit that has no texture enabled, so white is put on unit 1
            // to make its combine run. It displaces the draw's own unit 1 texture, and its texels
            // are not among the sources.
            renderCache().stages.setTexture(1, context ? context->whiteTexture() : nullptr);
            sources(1, SOURCE_CONSTANT, SOURCE_PREVIOUS, SOURCE_PREVIOUS);
            combiner.setCombine(1, c, COMBINE_MODULATE);
            constant(1);
        }
    } else if (anyTexture) {
        if (mode == COLOUR_TEXTURE_ONLY) {
            sources(0, SOURCE_PRIMARY_COLOR, SOURCE_TEXTURE0, SOURCE_PREVIOUS);
            combiner.setCombine(0, COMBINE_MODULATE, COMBINE_MODULATE);
        } else {
            // One unit combines two values here, and the texture and the draw colour take both
            // places, so the vertex colour does not enter.
            sources(0, SOURCE_TEXTURE0, SOURCE_CONSTANT, SOURCE_PREVIOUS);
            combiner.setCombine(0, c, COMBINE_MODULATE);
            constant(0);
        }
    } else {
        sources(0, SOURCE_PRIMARY_COLOR, SOURCE_CONSTANT, SOURCE_CONSTANT);
        if (mode == COLOUR_TEXTURE_ONLY) {
            // Replace passes the vertex colour through and ignores the constant, which is why no
            // constant is set in this branch.
            combiner.setCombine(0, COMBINE_REPLACE, COMBINE_REPLACE);
        } else {
            combiner.setCombine(0, c, COMBINE_MODULATE);
            constant(0);
        }
        // Keeps a combine left on unit 1 by an earlier draw from altering the result.
        if (multi) passOn(1);
    }
}

void loadFixedMatrices(const RMeshDraw& draw) {
    Matrix4 m = draw.projection;
    glMatrixMode(GL_PROJECTION);
    glLoadTransposeMatrixf(m.data());
    m = draw.worldView;
    // The fourth row of worldView may hold anything, so it is made affine before loading. The
    // transposing load is needed because these matrices are row-major and GL's are column-major.
    m[12] = 0, m[13] = 0, m[14] = 0, m[15] = 1;
    glMatrixMode(GL_MODELVIEW);
    glLoadTransposeMatrixf(m.data());
    if (renderCache().stages.boundMask() != 0) {
        glMatrixMode(GL_TEXTURE);
        glLoadTransposeMatrixf(draw.textureMatrix.data());
        // Leaves the modelview matrix current, as in the path without textures.
        glMatrixMode(GL_MODELVIEW);
    }
}

}  // namespace

// Colour and mode are settled first because both the cuts and the uploads depend on them; the cut
// is then bound before the textures, the material's parameters and the uniforms. A shader without
// a program takes the fixed-function path.
void RShader::drawMesh(const RMeshDraw& draw) {
    RColour colour = draw.colour;
    int mode = draw.colourMode;
    if (draw.blendValue == kBlendScreen) {
        // The screen function reads the colour premultiplied by its alpha.
        if (mode == COLOUR_TEXTURE_ONLY || mode == COLOUR_ADD)
            colour = {colour.a, colour.a, colour.a, colour.a};
        else
            colour = {colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a};
        colour.a = 1;
        mode = COLOUR_MULTIPLY;
    }
    bindCut(cutsOf(draw, colour, mode));
    setTextureUnits(draw);
    if (draw.material) draw.material->apply(*this);
    setBlendValue(draw.blendValue);
    if (program()) {
        uploadUniforms(*this, draw, colour, mode);
    } else {
        loadFixedMatrices(draw);
        configureCombiner(colour, mode);
    }
    RRenderState& state = renderCache().state;
    // Withdraws a depth function forced earlier. The state is marked for resending only while the
    // depth test is on, since the function has no effect otherwise.
    if (draw.depthAlways && state.depthFunctionForced) {
        state.depthFunctionForced = 0;
        if (state.depthTest) state.dirty |= RS_DIRTY_DEPTH;
    }
}
