/*
 * Holds the one cache that draws share, built on first use, and sends its changes to OpenGL before
 * a draw.
 */
#include "engine/graphics/render_cache.h"

RRenderCache& renderCache() {
    static RRenderCache cache;
    return cache;
}

void RRenderCache::clear() {
    state = RRenderState{};
    stages.releaseAll();
    stages.reset();
    combiner.reset();
    drawCounter = 0;
    frameCounter = 0;
    shadersEnabled = 0;
    // Unlike the other switches this one goes back to 1, its default.
    shaderCuts = 1;
    keepFrames = 0;
    currentProgramId = 0;
    displayWidth = 0;
    displayHeight = 0;
}

void flushRenderCache() {
    RRenderCache& cache = renderCache();
    if (cache.stages.dirtyMask()) cache.stages.flush();
    cache.combiner.flush();
    cache.state.flush();
}
