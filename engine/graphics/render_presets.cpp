/*
 * Writes blend, depth and alpha-test choices into the render cache's shared state without calling
 * OpenGL; a later RRenderState::flush sends them. setBlendValue and disableDepthTest mark only
 * what differs, while the two 3D presets mark the whole state without comparing.
 */
#include "engine/graphics/render_presets.h"

#include "engine/graphics/render_cache.h"

void setBlendValue(std::uint32_t value) {
    RRenderState& s = renderCache().state;
    // Compared by the function it selects: 0 and 32 share their low bits but not their blending.
    if (blendFunctionOf(s.blendValue) != blendFunctionOf(value)) s.dirty |= RS_DIRTY_BLEND;
    s.blendValue = value;

    const bool blending = (value & BLEND_FUNCTION_MASK) != 0;
    // Blending turns depth writes off unless bit 4 is set: 1 gives writesOff 1, while 0x11 and 8
    // (alpha test alone) give 0.
    const std::uint8_t writesOff = blending && !(value & BLEND_KEEP_DEPTH_WRITES) ? 1 : 0;
    if (writesOff != s.depthWritesOff) {
        s.depthWritesOff = writesOff;
        // With the depth test off, applyDepth masks depth writes whatever this flag says, so there
        // is nothing to send.
        if (s.depthTest) s.dirty |= RS_DIRTY_DEPTH;
    }

    const std::uint8_t alphaTest = (value & BLEND_ALPHA_TEST) ? 1 : 0;
    if (alphaTest != s.alphaTest || s.alphaReference != 127) {
        s.alphaTest = alphaTest;
        s.alphaReference = 127;
        s.dirty |= RS_DIRTY_ALPHA_TEST;
    }
}

void resetState3d() {
    RRenderCache& cache = renderCache();
    cache.currentProgramId = 0;
    RRenderState& s = cache.state;
    s.alphaTest = 1;
    s.alphaReference = 127;
    s.blendValue = 0;
    s.depthTest = 1;
    s.depthWritesOff = 0;
    s.depthFunction = kDepthLessEqual;
    s.depthFunctionForced = 1;
    s.dirty = RS_DIRTY_ALL;
}

void disableDepthTest() {
    RRenderState& s = renderCache().state;
    if (s.depthTest) s.dirty |= RS_DIRTY_DEPTH;
    s.depthTest = 0;
}

void overlayState3d() {
    RRenderState& s = renderCache().state;
    s.alphaTest = 0;
    s.blendValue = 0;
    s.depthTest = 1;
    s.depthWritesOff = 1;
    s.depthFunction = 0;
    s.depthFunctionForced = 1;
    s.dirty = RS_DIRTY_ALL;
}
