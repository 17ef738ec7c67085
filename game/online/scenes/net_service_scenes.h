// The scenes of the service level, one instance each for as long as the program keeps this
// set: made and registered in the scene machine together, unregistered together. The program
// makes one beside its session record; the session scenes are registered apart. Network play
// must be stopped before the set is destroyed.
//
//   NetServiceScenes scenes(sessionData, mailbox, app.netPlayVersionId());
//   manager.start(&scenes.login());   // or through the session record's start
#pragma once

#include <cstdint>

#include "game/online/scenes/net_scene_error.h"
#include "game/online/scenes/net_scene_exit_ngs_session.h"
#include "game/online/scenes/net_scene_ngs_connecting.h"
#include "game/online/scenes/net_scene_ngs_creating.h"
#include "game/online/scenes/net_scene_ngs_login.h"
#include "game/online/scenes/net_scene_ngs_logoff.h"
#include "game/online/scenes/net_scene_select_ngs_session.h"
#include "game/online/scenes/net_service_scene.h"

class NetServiceScenes {
public:
    // Main thread, while network play is stopped (as registering and unregistering need).
    NetServiceScenes(NetPlaySessionData& session, NetSceneMailbox& mailbox,
                     std::uint32_t netPlayVersionId);
    ~NetServiceScenes();
    NetServiceScenes(const NetServiceScenes&) = delete;
    NetServiceScenes& operator=(const NetServiceScenes&) = delete;

    NetSceneNgsLogin& login() { return login_; }
    NetSceneSelectNgsSession& serviceMenu() { return menu_; }
    NetSceneNgsCreating& creating() { return creating_; }
    NetSceneNgsConnecting& connecting() { return connecting_; }
    NetSceneExitNgsSession& lobbyExit() { return exit_; }
    NetSceneNgsLogoff& logoff() { return logoff_; }
    NetSceneError& error() { return error_; }

private:
    NetServiceSceneShared shared_;
    NetSceneNgsLogin login_{shared_};
    NetSceneSelectNgsSession menu_{shared_};
    NetSceneNgsCreating creating_{shared_};
    NetSceneNgsConnecting connecting_{shared_};
    NetSceneExitNgsSession exit_{shared_};
    NetSceneNgsLogoff logoff_{shared_};
    NetSceneError error_{shared_};
};
