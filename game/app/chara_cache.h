// The character resource cache and the shared animations. One implementation is installed at
// set-up (LCharaResourceCache). Main thread only.
#pragma once

class LCharaCache {
public:
    virtual ~LCharaCache() = default;
    virtual void loadSharedAnimations() = 0;
    virtual void init() = 0;
    virtual void pollLoads() = 0;
    // The character resources of a finished game world.
    virtual void releaseResources() = 0;
    virtual void release() = 0;
    virtual void unloadSharedAnimations() = 0;
};
