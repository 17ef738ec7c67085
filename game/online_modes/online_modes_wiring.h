// The online modes of a running application, made over the menus' wiring: the matching top menu
// (18), the network entry and exit (19, 20), the room list (21), the room (22), the game set-up
// (23), the ranking screen (24) and the ranked versus result (25), with the online modes' host
// answered through the menu kit. The network entry, exit, room and set-up need the program's
// netplay helpers; without them those four are not made. Construct after the menus' wiring and
// destroy before it: it registers itself as the maker the menus' mode table asks for these ids.
// Main thread only.
//
//   LMenuWiring menus(app, stageModes, &sound.player());
//   LOnlineModesWiring online(app, menus, &netplay);
#pragma once

#include "game/app/mode_services.h"
#include "game/online_modes/app_online_mode_host.h"

class GameApp;
class LMenuWiring;
class LNetplay;

class LOnlineModesWiring final : public LGameModeMaker {
public:
    // The helpers (null: none) are borrowed for the wiring's life and handed to the modes.
    LOnlineModesWiring(GameApp& app, LMenuWiring& menus, LNetplay* netplay);
    ~LOnlineModesWiring() override;
    LOnlineModesWiring(const LOnlineModesWiring&) = delete;
    LOnlineModesWiring& operator=(const LOnlineModesWiring&) = delete;

    std::unique_ptr<LGameMode> createGameMode(int id) override;
    LAppOnlineModeHost& host() { return host_; }

private:
    GameApp& app_;
    LMenuWiring& menus_;
    LNetplay* netplay_;
    LAppOnlineModeHost host_;
};
