#include "game/app/menu_sounds.h"

namespace {
LMenuSounds_notBuilt standIn;
LMenuSounds* installed = &standIn;
}  // namespace

LMenuSounds& menuSounds() {
    return *installed;
}

void setMenuSounds(LMenuSounds* sounds) {
    installed = sounds ? sounds : &standIn;
}
