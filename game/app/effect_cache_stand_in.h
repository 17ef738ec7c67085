// Stands in for the effect texture cache until it is built: nothing is loaded.
#pragma once

#include "game/app/effect_cache.h"

class LEffectCacheStandIn : public LEffectCache {
public:
    void releaseAll() override {}
    void preload(std::uint32_t) override {}
};
