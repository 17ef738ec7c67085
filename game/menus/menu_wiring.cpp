/*
 * Builds the parts the menu modes share and connects them to the program, setting the mode helper
 * host and the item table once the members exist.
 */
#include "game/menus/menu_wiring.h"

#include "game/app/game_app.h"
#include "game/menus/menu_item_table.h"

LMenuWiring::LMenuWiring(GameApp& app, LGameModeMaker& stageModes, LGameSoundPlayer* sound,
                         LNetplay* netplay)
    : settings_(&app, sound),
      host_(app, sound, netplay),
      helpers_(app),
      modes_(app, stageModes, host_, settings_),
      maker_(app, host_) {
    setModeHelperHost(&helpers_);
    installMenuItemTable();
}

LMenuWiring::~LMenuWiring() {
    // Clears the host only if it is still this object's, so one set later by others stays.
    if (modeHelperHost() == &helpers_) setModeHelperHost(nullptr);
}
