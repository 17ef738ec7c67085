// The process-wide state that every draw reads and flushes: the fixed-pipeline state block, the
// texture units, the texture combiner, the draw counter and the switches the render context sets up
// (shaders enabled, shader cuts, keep-frames). The render context resets it at set-up and at each
// display. Main thread only (the OpenGL context's thread).
#pragma once

#include <cstdint>

#include "engine/graphics/render_state.h"
#include "engine/graphics/texture_combiner.h"
#include "engine/graphics/texture_stage.h"

struct RRenderCache {
    RRenderState state;
    ShTextureStage stages;
    ShTextureCombiner combiner;
    std::uint32_t drawCounter = 0;  // draws issued, saturating
    std::uint32_t frameCounter = 0;
    std::uint8_t shadersEnabled = 0;
    // 1: mesh draws bind the program that leaves out the work they do not need (see
    // ShaderCut); 0 runs every program whole, the same picture at more cost.
    std::uint8_t shaderCuts = 1;
    // Sweeps an unreferenced texture or GPU buffer survives before it is deleted.
    std::uint8_t keepFrames = 0;
    // Shader id of the program last made current; 0 = none. Compared by id, not by object.
    int currentProgramId = 0;
    // Logical size of the display being drawn (set by the render context as it begins one).
    int displayWidth = 0;
    int displayHeight = 0;

    // Back to the values of a new cache; the stage's textures and fallback are released.
    void clear();
    void countDraw() {
        if (drawCounter != 0xFFFFFFFFu) ++drawCounter;
    }
};

RRenderCache& renderCache();

// Sends every changed piece of cached state before a draw: texture units, combiner stages,
// then depth, alpha test, blending and culling.
void flushRenderCache();
