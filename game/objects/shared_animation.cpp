/*
 * Finds rani loaders through one installed resources pointer and binds them to an object's player.
 * When no loader is found, both setters clear the player's old binding before they return false.
 */
#include "game/objects/shared_animation.h"

#include <utility>

#include "game/objects/display_object.h"
#include "game/objects/rani_anime_source.h"

namespace {
// Borrowed, not owned: it must outlive its use here or be reset to null first.
LAnimationResources* g_resources = nullptr;
}  // namespace

LAnimationResources* animationResources() {
    return g_resources;
}

void setAnimationResources(LAnimationResources* resources) {
    g_resources = resources;
}

bool setSharedAnimation(LDisplay& object, int index) {
    RRef<RRaniLoader4444> rani = g_resources ? g_resources->getSharedRaniResource(index) : nullptr;
    if (!rani) {
        object.animePlayer.bind(nullptr, nullptr);
        return false;
    }
    return bindRaniAnimation(object.animePlayer, std::move(rani));
}

bool setCharacterAnimation(LDisplay& object, int playerSlot, int typeId, int colourSet) {
    RRef<RRaniLoader4444> rani =
        g_resources ? g_resources->getCharaResource(playerSlot, typeId, colourSet) : nullptr;
    if (!rani) {
        object.animePlayer.bind(nullptr, nullptr);
        return false;
    }
    RRef<RRboxLoader> boxes = g_resources->getCharaBoxResource(playerSlot, typeId, colourSet);
    // False can also mean damaged frame boxes, with the animation still bound.
    return bindRaniAnimation(object.animePlayer, std::move(rani), boxes.get());
}
