#include "engine/graphics/render_cache.h"

RRenderCache& renderCache() {
    static RRenderCache cache;
    return cache;
}

void flushRenderCache() {
    RRenderCache& cache = renderCache();
    cache.combiner.flush();
    cache.state.flush();
}
