// The game objects' animation resources over the application's character resource cache:
// character animations by player slot or by type and colour set, and the shared animations
// the cache preloads. Main thread only.
#pragma once

#include "game/objects/shared_animation.h"

class LCharaResourceCache;

class LStageAnimationResources : public LAnimationResources {
public:
    // The cache is borrowed while installed.
    explicit LStageAnimationResources(LCharaResourceCache& cache) : cache_(cache) {}

    void install() { setAnimationResources(this); }
    void uninstall() {
        if (animationResources() == this) setAnimationResources(nullptr);
    }

    RRef<RRaniLoader4444> getSharedRaniResource(int index) override;
    RRef<RRaniLoader4444> getCharaResource(int index, int typeId, int colourSet) override;
    RRef<RRboxLoader> getCharaBoxResource(int index, int typeId, int colourSet) override;

private:
    LCharaResourceCache& cache_;
};
