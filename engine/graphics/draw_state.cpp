/*
 * Turns the state of one batched 2D draw into OpenGL calls and decides whether that draw can join
 * the one before it. compareAndMerge works out the change flags, and applyProgram and
 * applyResources read them, so it has to run first. applyProgram then picks the shader build, and
 * applyResources fills that build's uniforms or, when there is no GLSL program, sets up the
 * fixed-function texture combiner. Texture, combiner and depth or blend settings go through the
 * shared render cache, which beginPass2d and endPass2d reset around the pass.
 */
#include "engine/graphics/draw_state.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera_matrices.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/render_presets.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_unit_limits.h"

namespace {

// Reads the same by row and by column, so it suits both loadTransposed and setMatrix4.
constexpr RMatrix4Array kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool anyNonZero(const std::array<float, 3>& c) {
    return c[0] != 0 || c[1] != 0 || c[2] != 0;
}

// Null while there is no render context, which is why cuts() tests the result before using it.
RRef<RTexture> whiteTexture() {
    RRenderContext* context = RRenderContext::instance();
    return context ? context->whiteTexture() : nullptr;
}

// Fixed-function OpenGL takes matrices by column, hence the transposing load. The matrix mode
// stays at the one given.
void loadTransposed(GLenum mode, const RMatrix4Array& rowMajor) {
    glMatrixMode(mode);
    glLoadTransposeMatrixf(rowMajor.data());
}

// The render cache put in order for 2D drawing and for leaving it.
void resetCacheFor2d(RRenderCache& cache) {
    RRenderState& s = cache.state;
    s.depthTest = 1;
    s.depthWritesOff = 0;
    s.depthFunction = kDepthLessEqual;
    s.depthFunctionForced = 0;
    s.frontFace = 0;
    s.cullMode = CULL_BACK;
    s.blendValue = 0;
    s.alphaTest = 0;
    s.dirty = RS_DIRTY_ALL;
    cache.stages.reset();
    cache.combiner.reset();
}

}  // namespace

// At most one of over and under is nonzero per channel: 1.5 gives mul 1, over 0.5, under 0, while
// -0.25 gives mul 0, over 0, under 0.25. Both saturate, so 2.5 is treated like 2.
RColourSplit splitDrawColour(const std::array<float, 4>& colour) {
    RColourSplit split{};
    for (int i = 0; i < 3; ++i) {
        const float c = colour[i];
        split.mul[i] = std::clamp(c, 0.0f, 1.0f);
        split.over[i] = std::clamp(c - 1.0f, 0.0f, 1.0f);
        split.under[i] = std::clamp(-c, 0.0f, 1.0f);
    }
    split.alpha = std::clamp(colour[3], 0.0f, 1.0f);
    return split;
}

// One channel decides for all three: {1.5, 0.5, 1} has over {0.5, 0, 0}, so the result is white
// plus {0.5, 0, 0} and the green factor of 0.5 is not used. Alpha is kept in every case.
RShaderColours shaderColoursOf(const RColourSplit& split) {
    const float a = split.alpha;
    if (anyNonZero(split.over)) return {{1, 1, 1, a}, split.over};
    if (anyNonZero(split.under))
        return {{1, 1, 1, a}, {-split.under[0], -split.under[1], -split.under[2]}};
    return {{split.mul[0], split.mul[1], split.mul[2], a}, {0, 0, 0}};
}

// DRAW_FRESH makes the next compareAndMerge skip the comparison, so these defaults are never taken
// for values already applied.
void RDrawState::reset() {
    angle = 0.0f;
    program = nullptr;
    for (RRef<RTexture>& t : textures) t = nullptr;
    batch = nullptr;
    params = ShaderParamExSet{};
    firstIndex = 0;
    indexCount = 0;
    blendValue = 0;
    colour = {1.0f, 1.0f, 1.0f, 1.0f};
    colourFlag = 0;
    depthFlag = 1;
    whiteVertices = 0;
    flags = DRAW_FRESH | DRAW_ALL_CHANGED | DRAW_FLUSH;
    combineMode = -1;
    constantColour = -1;
}

// Angle, colour, blend value and flags stay. The null batch keeps a later state from merging with
// this one.
void RDrawState::clearReferences() {
    indexCount = 0;
    for (RRef<RTexture>& t : textures) t = nullptr;
    program = nullptr;
    batch = nullptr;
}

// The early return leaves params.type as it is when the shader is unchanged. A null shader gives
// type 0.
void RDrawState::setProgram(const RRef<RShader>& shader) {
    if (shader == program) return;
    program = shader;
    params.type = shader ? shader->id() : 0;
}

void RDrawState::compareAndMerge(RDrawState& prev) {
    if (flags & DRAW_FRESH) {
        // DRAW_ALL_CHANGED does not contain DRAW_FLUSH, so a fresh state asks for no flush and
        // leaves prev's range untouched.
        flags = DRAW_ALL_CHANGED;
        return;
    }
    flags = 0;
    // Vertices white or not choose between two builds of the program.
    if (program != prev.program || whiteVertices != prev.whiteVertices)
        flags |= DRAW_PROGRAM_CHANGED;
    if (angle != prev.angle) flags |= DRAW_ROTATION_CHANGED;
    for (std::size_t unit = 0; unit < textures.size(); ++unit) {
        // Swapping one texture for another sets only DRAW_TEXTURE_CHANGED; going to or from null
        // sets both flags.
        if (bool(textures[unit]) != bool(prev.textures[unit]))
            flags |= DRAW_TEXTURE_PRESENCE_CHANGED;
        if (textures[unit] != prev.textures[unit]) flags |= DRAW_TEXTURE_CHANGED;
    }
    if (blendValue != prev.blendValue) flags |= DRAW_BLEND_CHANGED;
    if (depthFlag != prev.depthFlag) flags |= DRAW_DEPTH_CHANGED;
    if (colour != prev.colour || colourFlag != prev.colourFlag) flags |= DRAW_COLOUR_CHANGED;

    // Each change flag set above is part of DRAW_BREAKS_BATCH, so a single difference keeps the
    // ranges apart. prev keeps its count here, for the caller to draw.
    if (!prev.batch || prev.batch != batch || (flags & DRAW_BREAKS_BATCH)) {
        flags |= DRAW_FLUSH;
        return;
    }
    // Touching ranges join from either side. With prev at 0 for 6 indices and this at 6 for 6, the
    // result is 0 for 12; with prev at 12 for 6 and this at 6 for 6, it is 6 for 12.
    if (prev.firstIndex + prev.indexCount == firstIndex) {
        firstIndex = prev.firstIndex;
        indexCount += prev.indexCount;
    } else if (prev.firstIndex == firstIndex + indexCount) {
        indexCount += prev.indexCount;
    } else {
        flags |= DRAW_FLUSH;
        return;
    }
    // This state now covers prev's indices, so a count left there would draw them twice.
    prev.indexCount = 0;
}

// A sprite without a mask texture reads white from unit 1 (see applyResources): a factor of
// exactly 1 that the program can leave out. White vertices with a colour that adds nothing
// leave the texel times the draw colour, and the texel alone when that colour is white. Each
// build switch comes with a flag that uploads the colours again: texture presence, white
// vertices (as a program change) or the colour.
int RDrawState::cuts() const {
    if (!renderCache().shaderCuts) return 0;
    int cuts = 0;
    const RRef<RTexture> white = whiteTexture();
    // The white texture must really exist in OpenGL, otherwise unit 1 would not supply the factor
    // of 1 that the cut relies on.
    if (!textures[1] && white && white->glName()) cuts |= CUT_MASK;
    if (whiteVertices) {
        const RColourSplit split = splitDrawColour(colour);
        if (!anyNonZero(split.over) && !anyNonZero(split.under)) {
            cuts |= CUT_COLOUR;
            // The comparison includes alpha: {1, 1, 1, 0.5} still needs the multiplication and
            // gets CUT_COLOUR alone.
            if (shaderColoursOf(split).mul == std::array<float, 4>{1, 1, 1, 1})
                cuts |= CUT_MULTIPLY;
        }
    }
    return cuts;
}

void RDrawState::applyProgram() {
    if (!program) return;
    // Read before bindCut changes it, to detect a switch of build. Uniforms belong to one OpenGL
    // program, so another build needs its own sampler units.
    const int before = program->cut();
    program->bindCut(cuts());
    if (program->program()) {
        if (program->cut() != before) {
            for (int unit = 0; unit < 4; ++unit) program->setInts(U_TEX0 + unit, &unit, 1);
        }
        if (RCameraMatrices* camera = currentCamera())
            setMatrices(camera->projectionMatrix(), camera->viewMatrix());
    }
    if (flags & DRAW_DEPTH_CHANGED) disableDepthTest();
    setBlendValue(blendValue);
}

void RDrawState::setMatrices(const RMatrix4Array& projection, const RMatrix4Array& view) {
    if (!program) return;
    // Binds the build already chosen, without changing its cut, before the uniforms are written.
    program->bindCut(program->cut());
    if (!program->program()) {
        loadTransposed(GL_PROJECTION, projection);
        loadTransposed(GL_MODELVIEW, view);
        loadTransposed(GL_TEXTURE, kIdentity);
        return;
    }
    const RMatrix4Array viewProjection = multiplyMatrices(projection, view);
    program->setMatrix4(U_WORLD_VIEW_PROJECTION, viewProjection.data());
    // Three rows of four floats: the matrix is row-major, so its last row is left out.
    program->setFloats(U_WORLD_VIEW, view.data(), 4, 3);
    program->setMatrix4(U_PROJECTION, projection.data());
    const float c = std::cos(angle), s = std::sin(angle);
    // A rotation about z only. A quarter turn gives the rows (0, -1, 0), (1, 0, 0), (0, 0, 1).
    const float normal[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
    program->setMatrix3(U_NORMAL_MAT0, normal);
    program->setMatrix4(U_MTX_TEX0, kIdentity.data());
}

void RDrawState::applyResources() {
    const RColourSplit split = splitDrawColour(colour);
    // The clamped alpha is written back into the state, so {1, 1, 1, 1.5} counts as opaque white
    // in applyFixedCombiner.
    colour[3] = split.alpha;
    ShTextureStage& stages = renderCache().stages;
    stages.setTexture(0, textures[0]);
    stages.setTexture(1, textures[1] ? textures[1] : whiteTexture());
    stages.setTexture(2, textures[2]);
    if (!program) return;
    const bool glsl = program->program() != 0;
    // The mask covers the flags up to DRAW_TEXTURE_PRESENCE_CHANGED (0x40), so a program, depth or
    // rotation change sets the samplers, while a blend, colour or texture change does not.
    if (glsl && (flags & ~0x7Fu)) {
        for (int unit = 0; unit < 4; ++unit) program->setInts(U_TEX0 + unit, &unit, 1);
    }
    params.apply(*program);
    if (!glsl) {
        applyFixedCombiner(split);
        return;
    }
    if (flags & (DRAW_PROGRAM_CHANGED | DRAW_TEXTURE_PRESENCE_CHANGED | DRAW_COLOUR_CHANGED)) {
        const RShaderColours colours = shaderColoursOf(split);
        program->setFloats(U_MUL_COLOR, colours.mul.data(), 4);
        program->setFloats(U_ADD_COLOR, colours.add.data(), 3);
    }
}

// The texture environment that gives the fixed-function pipeline the split colour.
void RDrawState::applyFixedCombiner(const RColourSplit& split) {
    RRenderCache& cache = renderCache();
    cache.stages.setTexture(1, nullptr);
    if (!(flags & (DRAW_TEXTURE_PRESENCE_CHANGED | DRAW_TEXTURE_CHANGED | DRAW_COLOUR_CHANGED)))
        return;
    const float a = split.alpha;
    int code = COMBINE_REPLACE;
    std::array<float, 4> constant{1, 1, 1, 1};
    // Same priority as shaderColoursOf, but the subtracted amount stays positive because the
    // combiner subtracts it instead of adding a negative.
    if (anyNonZero(split.over)) {
        code = COMBINE_ADD;
        constant = {split.over[0], split.over[1], split.over[2], a};
    } else if (anyNonZero(split.under)) {
        code = COMBINE_SUBTRACT;
        constant = {split.under[0], split.under[1], split.under[2], a};
    } else if (colour != std::array<float, 4>{1, 1, 1, 1}) {
        code = COMBINE_MODULATE;
        constant = {split.mul[0], split.mul[1], split.mul[2], a};
    }
    // Alpha is multiplied even when the colour is added or subtracted, so opacity still scales the
    // texture's alpha.
    const int alphaCode = code != COMBINE_REPLACE ? COMBINE_MODULATE : COMBINE_REPLACE;
    ShTextureCombiner& combiner = cache.combiner;
    auto sources = [&](int unit, int s0, int s1, int s2) {
        combiner.setColourSources(unit, s0, s1, s2);
        combiner.setAlphaSources(unit, s0, s1, s2);
    };
    // Unit 1 hands on unit 0's result, replacing whatever sources a two-unit draw left there.
    auto passOnUnit1 = [&] {
        sources(1, SOURCE_PREVIOUS, SOURCE_PREVIOUS, SOURCE_PREVIOUS);
        combiner.setCombine(1, COMBINE_REPLACE, COMBINE_REPLACE);
    };
    // Texture, vertex colour and constant are three inputs and one stage combines two, so a
    // textured draw uses a second unit for the constant.
    if (textures[0] && textureUnitLimits().unitsInUse >= 2) {
        sources(0, SOURCE_TEXTURE0, SOURCE_PRIMARY_COLOR, SOURCE_CONSTANT);
        combiner.setCombine(0, COMBINE_MODULATE, COMBINE_MODULATE);
        // A fixed-function stage runs only while its unit has a texture enabled, so white is bound
        // though no source here reads it.
        cache.stages.setTexture(1, whiteTexture());
        sources(1, SOURCE_PREVIOUS, SOURCE_CONSTANT, SOURCE_PREVIOUS);
        combiner.setCombine(1, code, alphaCode);
        combiner.setConstantColour(1, constant[0], constant[1], constant[2], constant[3]);
    } else {
        sources(0, textures[0] ? SOURCE_TEXTURE0 : SOURCE_PRIMARY_COLOR, SOURCE_CONSTANT,
                SOURCE_PREVIOUS);
        combiner.setCombine(0, code, alphaCode);
        combiner.setConstantColour(0, constant[0], constant[1], constant[2], constant[3]);
        passOnUnit1();
    }
    combineMode = code;
    // Records whether the constant is used, not its value.
    constantColour = code != COMBINE_REPLACE ? 1 : 0;
}

void RDrawState::beginPass2d(const RRef<RShader>& shader, RCameraMatrices* camera) {
    program = shader;
    RRenderCache& cache = renderCache();
    cache.stages.markAllDirty();
    cache.combiner.markAllDirty();
    resetCacheFor2d(cache);
    if (program) program->bind();

    RRenderState& s = cache.state;
    s.depthTest = 0;
    s.depthWritesOff = 1;
    s.depthFunctionForced = 0;
    s.alphaTest = 0;
    s.blendValue = 1;
    s.dirty = RS_DIRTY_ALL;
    // Set directly in OpenGL; endPass2d does not turn fog on again.
    glDisable(GL_FOG);
    if (camera) setMatrices(camera->projectionMatrix(), camera->viewMatrix());
}

int RDrawState::endPass2d() {
    RRenderCache& cache = renderCache();
    // Read before the reset, which clears the blend value to 0.
    const int previous = blendFunctionOf(cache.state.blendValue);
    resetCacheFor2d(cache);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    RRenderState& s = cache.state;
    s.alphaTest = 0;
    s.blendValue = 0;
    // Depth test and depth writes stay off after the pass, unlike the values resetCacheFor2d has
    // just set.
    s.depthWritesOff = 1;
    s.depthTest = 0;
    s.depthFunction = 0;
    s.dirty = RS_DIRTY_ALL;
    // Clears only the cache's record; no call here unbinds the program.
    cache.currentProgramId = 0;
    return previous;
}
