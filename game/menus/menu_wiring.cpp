#include "game/menus/menu_wiring.h"

LMenuWiring::LMenuWiring(GameApp& app, LModeServices& stageModes, LGameSoundPlayer* sound)
    : host_(app, sound), helpers_(app), modes_(stageModes, host_), maker_(host_) {
    setModeHelperHost(&helpers_);
}

LMenuWiring::~LMenuWiring() {
    if (modeHelperHost() == &helpers_) setModeHelperHost(nullptr);
}
