/*
 * The first update requests the boot logo and returns 1, ending the mode.
 */
#include "game/menus/title_debug_mode.h"

#include "game/app/game_app.h"

int LGameMode_title_debug::update() {
    app_.requestGameMode(GAMEMODE_BOOT_LOGO, 0);
    return 1;
}
