/*
 * Writes the depth-test switch into the shared render cache, flagging only real changes.
 */
#include "engine/graphics/render_cache.h"
#include "engine/scene/world_render_state_local.h"

void setWorldDepthTest(bool on) {
    RRenderState& s = renderCache().state;
    if (s.depthTest == std::uint8_t(on)) return;
    s.depthTest = on;
    s.dirty |= RS_DIRTY_DEPTH;
}
