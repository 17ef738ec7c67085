// Stands in for the character cache until it is built: nothing is loaded or released.
#pragma once

#include "game/app/chara_cache.h"

class LCharaCacheStandIn : public LCharaCache {
public:
    void loadSharedAnimations() override {}
    void init() override {}
    void pollLoads() override {}
    void releaseResources() override {}
    void release() override {}
    void unloadSharedAnimations() override {}
};
