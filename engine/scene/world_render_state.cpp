#include "engine/graphics/render_cache.h"
#include "engine/scene/world_render_state_local.h"

namespace {

constexpr std::uint8_t kDepthNever = 0;

}  // namespace

void resetWorldState() {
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

void overlayWorldState() {
    RRenderState& s = renderCache().state;
    s.alphaTest = 0;
    s.blendValue = 0;
    s.depthTest = 1;
    s.depthWritesOff = 1;
    s.depthFunction = kDepthNever;
    s.depthFunctionForced = 1;
    s.dirty = RS_DIRTY_ALL;
}

void setWorldDepthTest(bool on) {
    RRenderState& s = renderCache().state;
    if (s.depthTest == std::uint8_t(on)) return;
    s.depthTest = on;
    s.dirty |= RS_DIRTY_DEPTH;
}
