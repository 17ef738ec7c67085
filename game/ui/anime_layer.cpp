/*
 * Takes anime layers from a shared object pool. The constructor hands the base layer a new
 * LAnimeSprite, which is what makes the static_cast in sprite() valid.
 */
#include "game/ui/anime_layer.h"

#include "engine/core/memory/object_pool.h"

namespace {
RObjectPool g_animeLayerPool("LAnimeLayer", sizeof(LAnimeLayer));
}

void* LAnimeLayer::operator new(std::size_t size) noexcept {
    return g_animeLayerPool.allocObject(size);
}
void LAnimeLayer::operator delete(void* object) {
    g_animeLayerPool.freeObject(object);
}

LAnimeLayer::LAnimeLayer(std::int16_t, std::int32_t priority)
    : LSpriteLayer(0, priority, RRef<RSprite>(new LAnimeSprite(0, priority))) {}

LAnimeLayer::~LAnimeLayer() = default;
