// The effect texture cache beyond what the anime sets use. One implementation is installed at
// set-up (the program entry's LEffectCacheService). Main thread only.
#pragma once

#include <cstdint>

class LEffectCache {
public:
    virtual ~LEffectCache() = default;
    virtual void releaseAll() = 0;
    // Loads the id's texture when it is not loaded.
    virtual void preload(std::uint32_t id) = 0;
};
