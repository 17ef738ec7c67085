#include "game/menus/menu_wiring.h"

#include "game/app/game_app.h"

LMenuWiring::LMenuWiring(GameApp& app, LGameModeMaker& stageModes, LGameSoundPlayer* sound)
    : host_(app, sound), helpers_(app), modes_(app, stageModes, host_), maker_(app, host_) {
    setModeHelperHost(&helpers_);
}

LMenuWiring::~LMenuWiring() {
    if (modeHelperHost() == &helpers_) setModeHelperHost(nullptr);
}
