/*
 * Holds the one installed LMenuSounds pointer without owning it; menuSounds() checks it for null
 * before dereferencing it.
 */
#include "game/app/menu_sounds.h"

#include "engine/core/util/uninstalled.h"

namespace {

LMenuSounds* installed = nullptr;

}  // namespace

LMenuSounds& menuSounds() {
    if (!installed) failUninstalled("LMenuSounds");
    return *installed;
}

LMenuSounds* installedMenuSounds() {
    return installed;
}

void setMenuSounds(LMenuSounds* sounds) {
    installed = sounds;
}
