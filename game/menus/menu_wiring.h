// The menus a running application needs, made and installed in one place: the menu host over the
// application, the sound player and the program's netplay helpers, the shared helpers' host, the
// application's modes (the stage room's first and stage modes, records for the others, and the
// menus over quest play), the full item table, and the maker of the room dialogs, the password
// entry and the movie player. Construct after the application and before it starts, install modes()
// into it, and destroy it after the application has stopped. Main thread only.
//
//   GameApp app;
//   LMenuWiring menus(app, stageModes, &sound.player(), &netplay.helpers());
//   app.setServices(LAppServices{.modes = &menus.modes()});
#pragma once

#include "game/app/app_live_settings.h"
#include "game/menus/app_menu_host.h"
#include "game/menus/app_mode_helper_host.h"
#include "game/menus/app_modes.h"
#include "game/menus/app_sub_mode_maker.h"

class LMenuWiring {
public:
    // The stage modes, the sound player (may be null) and the netplay helpers (may be null: no
    // online play) are borrowed for its life.
    LMenuWiring(GameApp& app, LGameModeMaker& stageModes, LGameSoundPlayer* sound,
                LNetplay* netplay = nullptr);
    ~LMenuWiring();
    LMenuWiring(const LMenuWiring&) = delete;
    LMenuWiring& operator=(const LMenuWiring&) = delete;

    LAppModes& modes() { return modes_; }
    LAppMenuHost& menuHost() { return host_; }
    LAppModeHelperHost& helperHost() { return helpers_; }
    LAppLiveSettings& liveSettings() { return settings_; }

private:
    LAppLiveSettings settings_;
    LAppMenuHost host_;
    LAppModeHelperHost helpers_;
    LAppModes modes_;
    LAppSubModeMaker maker_;
};
