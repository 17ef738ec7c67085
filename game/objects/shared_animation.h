// The animation resources the application lends to game objects: the characters' rani
// animations with their frame boxes from the character resource cache, and the preloaded shared
// rani animations (tree and boss feelers and the like) that objects bind by index, without frame
// boxes. The application installs its resources at set-up; until then objects find none.
// Main thread only.
//
//   setAnimationResources(&app);       // app implements LAnimationResources
//   setCharacterAnimation(fighter, 0, fighter.typeId, fighter.colourSet);
//   setSharedAnimation(feeler, colourSet ? 2 : 1);
#pragma once

#include "engine/graphics/rani_loader.h"
#include "engine/graphics/rbox_loader.h"

class LDisplay;

class LAnimationResources {
public:
    virtual ~LAnimationResources() = default;
    // The 16-bit loader of preloaded shared animation index; null for an empty entry.
    virtual RRef<RRaniLoader4444> getSharedRaniResource(int index) = 0;
    // The rani animation and frame boxes of player slot 0-3, or with index 4 of the character
    // type and colour set; null when none is loaded.
    virtual RRef<RRaniLoader4444> getCharaResource(int index, int typeId, int colourSet) = 0;
    virtual RRef<RRboxLoader> getCharaBoxResource(int index, int typeId, int colourSet) = 0;
};

// The installed resources; null until the application sets them.
LAnimationResources* animationResources();
void setAnimationResources(LAnimationResources* resources);

// Binds the character animation of player slot 0-3 (or with 4 of the type and colour set) to
// the object's player with its frame boxes. Without one the player is left without animation
// data; false then.
bool setCharacterAnimation(LDisplay& object, int playerSlot, int typeId, int colourSet);
// Binds preloaded shared animation index to the object's player, without frame boxes. An empty
// entry (or no resources) leaves the player without animation data; false then.
bool setSharedAnimation(LDisplay& object, int index);
