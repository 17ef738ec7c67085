// The cached fixed-pipeline state for culling, depth, alpha test and blending.
// Drawing code writes the wanted values and marks what changed; every draw calls flush, which
// sends OpenGL only the state whose dirty bit is set. One instance lives in the render context.
// Main thread only.
#pragma once

#include <cstdint>

enum RenderStateDirty : std::uint16_t {
    RS_DIRTY_FRONT_FACE = 0x1,
    RS_DIRTY_CULL = 0x2,
    RS_DIRTY_DEPTH = 0x4,
    RS_DIRTY_ALPHA_TEST = 0x8,
    RS_DIRTY_BLEND = 0x10,
    RS_DIRTY_ALL = 0xFF,
};

enum RenderCullMode : std::uint8_t { CULL_BACK = 0, CULL_FRONT = 1, CULL_NONE = 2 };

// Depth function indices: 0 never, 1 always, 2 equal, 3 not equal, 4 less, 5 less or equal,
// 6 greater, 7 greater or equal.
constexpr std::uint8_t kDepthLessEqual = 5;
// The blend value that selects the ninth blend function (ONE, SRC_ALPHA).
constexpr std::uint32_t kBlendValueAddAlpha = 32;

struct RRenderState {
    std::uint16_t dirty = RS_DIRTY_ALL;
    std::uint8_t frontFace = 0;  // 1 clockwise, anything else counter-clockwise
    std::uint8_t cullMode = CULL_BACK;
    std::uint8_t depthWritesOff = 0;
    std::uint8_t depthFunction = kDepthLessEqual;
    std::uint8_t depthFunctionForced = 0;  // 0: the depth test always passes
    std::uint8_t depthTest = 1;
    std::uint8_t alphaTest = 0;
    std::uint8_t alphaReference = 127;
    std::uint32_t blendValue = 0;  // low three bits (or 32) pick the blend function

    // The values every display and every set-up start from, all marked dirty (0x1F).
    void reset();
    // Sends the dirty state to OpenGL and clears its bits.
    void flush();
};

// Copies every field of source into target and marks in target the bits of what changed,
// then adds the source's own dirty bits.
void renderStateAssign(RRenderState& target, const RRenderState& source);

// The blend function that a blend value selects (0..8).
int blendFunctionOf(std::uint32_t blendValue);
