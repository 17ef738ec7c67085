/*
 * Turns the cached render state into OpenGL calls. Callers change fields and set dirty bits, or
 * copy a whole state with renderStateAssign, which works out the bits; flush then runs the apply
 * helper of each marked group and clears its bits. A field changed without its bit does not reach
 * OpenGL until something else marks that group.
 */
#include "engine/graphics/render_state.h"

#include <GL/glew.h>

#include <iterator>

#include "engine/graphics/gl_version_local.h"

namespace {

constexpr GLenum kDepthFunctions[8] = {GL_NEVER, GL_ALWAYS, GL_EQUAL,   GL_NOTEQUAL,
                                       GL_LESS,  GL_LEQUAL, GL_GREATER, GL_GEQUAL};

struct BlendFunction {
    GLenum colourEquation;
    GLenum colourSource, colourDest;
    GLenum alphaSource, alphaDest;
};

// Indexed by blendFunctionOf: the low three bits reach rows 0 to 7, and only the value 32 reaches
// row 8. For example, 9 has low bits 1 and picks the usual source-alpha blend; its bit 3 plays no
// part here.
constexpr BlendFunction kBlendFunctions[] = {
    {GL_FUNC_ADD, GL_ONE, GL_ZERO, GL_ZERO, GL_ZERO},
    {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE},
    {GL_FUNC_REVERSE_SUBTRACT, GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE},
    {GL_FUNC_ADD, GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_ONE_MINUS_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE},
    {GL_FUNC_ADD, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_ONE, GL_SRC_ALPHA, GL_ONE, GL_ONE},
};
static_assert(std::size(kBlendFunctions) == 9);

void applyBlend(std::uint32_t blendValue) {
    const BlendFunction& f = kBlendFunctions[blendFunctionOf(blendValue)];
    // Blending stays enabled even for row 0, whose ONE, ZERO factors simply replace the colour.
    glEnable(GL_BLEND);
    if (!render_gl::has12()) {
        glBlendFunc(f.colourSource, f.colourDest);
        return;
    }
    glBlendFuncSeparate(f.colourSource, f.colourDest, f.alphaSource, f.alphaDest);
    // Only the colour equation varies; alpha is added even in the row that subtracts colour.
    glBlendEquationSeparate(f.colourEquation, GL_FUNC_ADD);
}

void applyCulling(const RRenderState& s) {
    glFrontFace(s.frontFace == 1 ? GL_CW : GL_CCW);
    if (s.cullMode == CULL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cullMode == CULL_FRONT ? GL_FRONT : GL_BACK);
    }
}

// Alpha-tested pixels that write depth need a low reference to keep soft edges out of the
// depth buffer; without depth writes a higher one hides the faint fringe.
void applyAlphaTest(const RRenderState& s) {
    if (s.alphaTest) {
        glEnable(GL_ALPHA_TEST);
        float reference = (!s.depthTest || s.depthWritesOff) ? 0.4f : 0.1f;
        glAlphaFunc(GL_GREATER, reference);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    glGetError();
}

void applyDepth(const RRenderState& s) {
    if (s.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(s.depthWritesOff ? GL_FALSE : GL_TRUE);
        // An unforced or out-of-range function falls back to GL_ALWAYS with the test still
        // enabled, because OpenGL writes no depth while the test is disabled.
        bool indexed = s.depthFunctionForced && s.depthFunction < 8;
        glDepthFunc(indexed ? kDepthFunctions[s.depthFunction] : GL_ALWAYS);
    } else {
        // The mask also governs glClear, so a depth clear has no effect until depth writes are
        // turned on again.
        glDepthMask(GL_FALSE);
        glDisable(GL_DEPTH_TEST);
    }
}

}  // namespace

int blendFunctionOf(std::uint32_t blendValue) {
    return blendValue == kBlendValueAddAlpha ? 8 : int(blendValue & 7);
}

void RRenderState::reset() {
    *this = RRenderState{};
    // Exactly the five bits that flush clears, so dirty ends at 0 after it. RS_DIRTY_ALL leaves
    // 0xE0 behind, so a nonzero dirty does not prove that work is pending.
    dirty = 0x1F;
}

void RRenderState::flush() {
    if (dirty & (RS_DIRTY_FRONT_FACE | RS_DIRTY_CULL)) {
        applyCulling(*this);
        dirty &= ~(RS_DIRTY_FRONT_FACE | RS_DIRTY_CULL);
    }
    if (dirty & RS_DIRTY_BLEND) {
        applyBlend(blendValue);
        dirty &= ~RS_DIRTY_BLEND;
    }
    if (dirty & RS_DIRTY_ALPHA_TEST) {
        applyAlphaTest(*this);
        dirty &= ~RS_DIRTY_ALPHA_TEST;
    }
    if (dirty & RS_DIRTY_DEPTH) {
        applyDepth(*this);
        dirty &= ~RS_DIRTY_DEPTH;
    }
}

void renderStateAssign(RRenderState& target, const RRenderState& source) {
    std::uint16_t changed = 0;
    if (target.frontFace != source.frontFace) changed |= RS_DIRTY_FRONT_FACE | RS_DIRTY_CULL;
    if (target.cullMode != source.cullMode) changed |= RS_DIRTY_CULL;
    // While the target's test is off these fields have no effect on applyDepth, and a source that
    // turns it on is caught by the depthTest comparison below.
    if (target.depthTest) {
        if (target.depthWritesOff != source.depthWritesOff ||
            target.depthFunctionForced != source.depthFunctionForced)
            changed |= RS_DIRTY_DEPTH;
        if (target.depthFunctionForced && target.depthFunction != source.depthFunction)
            changed |= RS_DIRTY_DEPTH;
    }
    if (target.depthTest != source.depthTest) changed |= RS_DIRTY_DEPTH;
    if (target.alphaTest != source.alphaTest ||
        (target.alphaTest && target.alphaReference != source.alphaReference))
        changed |= RS_DIRTY_ALPHA_TEST;
    // Compared by the function it selects: 0 and 32 share their low bits but not their blending.
    if (blendFunctionOf(target.blendValue) != blendFunctionOf(source.blendValue))
        changed |= RS_DIRTY_BLEND;
    // Saved before the copy overwrites it, so that changes the target had not yet flushed are
    // still sent.
    std::uint16_t keep = target.dirty;
    target = source;
    target.dirty = std::uint16_t(keep | changed | source.dirty);
}
