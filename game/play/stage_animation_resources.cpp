/*
 * Passes each animation request of the game objects straight to the borrowed cache and keeps no
 * result, so an answer reflects what the cache holds at the time of the call.
 */
#include "game/play/stage_animation_resources.h"

#include "game/app/chara_resource_cache.h"

RRef<RRaniLoader4444> LStageAnimationResources::getSharedRaniResource(int index) {
    return cache_.sharedRani16(index);
}

RRef<RRaniLoader4444> LStageAnimationResources::getCharaResource(int index, int typeId,
                                                                 int colourSet) {
    return cache_.rani(index, typeId, colourSet);
}

RRef<RRboxLoader> LStageAnimationResources::getCharaBoxResource(int index, int typeId,
                                                                int colourSet) {
    return cache_.boxes(index, typeId, colourSet);
}
