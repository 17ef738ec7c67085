/*
 * Builds the netplay helpers over their application host and gives them the application's save
 * data, or null when there is none.
 */
#include "game/play/app_netplay.h"

#include "game/app/game_app.h"
#include "game/app/save_data.h"

namespace app_netplay {
LGameData* saveData(const GameApp* app) {
    return app && app->services().save ? &app->services().save->gameData() : nullptr;
}
}  // namespace app_netplay

LAppNetplay::LAppNetplay(GameApp* app)
    : app_(app), host_(app), helpers_(host_, app_netplay::saveData(app)) {}

LNetplay& LAppNetplay::helpers() {
    // Looked up again at each call, so a save service set or replaced after construction is picked
    // up.
    helpers_.setGameData(app_netplay::saveData(app_));
    return helpers_;
}
