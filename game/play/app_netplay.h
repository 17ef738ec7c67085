// The program's netplay helpers over the running application: their host (its busy indicator,
// screens, sound, mode machine and stage, LNetplayAppHost) and the play state of its save data.
// The program's set-up makes the one set and hands it to whoever drives online play: the online
// modes, the stage's hosts and online play's wiring, which attaches the session record to it.
// Make it before them and destroy it after them. Main thread only.
//
//   LAppNetplay netplay(&app);  // after app.setServices(...)
//   LOnlineModesWiring onlineModes(app, menus, &netplay.helpers());
//   LStageWiring stage(app, initial.charaCache, netplay);
//   LNetplayWiring online(app, initial.online, netplay);
#pragma once

#include "game/netplay/netplay.h"
#include "game/play/netplay_app_host.h"

class GameApp;

class LAppNetplay {
public:
    // The application is borrowed for the helpers' life; without one (or without its save data)
    // the helpers are offline.
    explicit LAppNetplay(GameApp* app);
    LAppNetplay(const LAppNetplay&) = delete;
    LAppNetplay& operator=(const LAppNetplay&) = delete;

    // The helpers, reading the play state of the application's save data as it stands.
    LNetplay& helpers();

private:
    GameApp* app_;
    LNetplayAppHost host_;
    LNetplay helpers_;
};
