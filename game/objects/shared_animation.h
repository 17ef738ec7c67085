// The animation resources the application lends to game objects: the preloaded shared rani
// animations (tree and boss feelers and the like) that objects bind by index, without frame
// boxes. The application installs its resources at set-up; until then objects find none.
// Main thread only.
//
//   setAnimationResources(&app);       // app implements LAnimationResources
//   setSharedAnimation(feeler, colourSet ? 2 : 1);
#pragma once

#include "engine/graphics/rani_loader.h"

class LDisplay;

class LAnimationResources {
public:
    virtual ~LAnimationResources() = default;
    // The 16-bit loader of preloaded shared animation index; null for an empty entry.
    virtual RRef<RRaniLoader4444> getSharedRaniResource(int index) = 0;
};

// The installed resources; null until the application sets them.
LAnimationResources* animationResources();
void setAnimationResources(LAnimationResources* resources);

// Binds preloaded shared animation index to the object's player, without frame boxes. An empty
// entry (or no resources) leaves the player without animation data; false then.
bool setSharedAnimation(LDisplay& object, int index);
