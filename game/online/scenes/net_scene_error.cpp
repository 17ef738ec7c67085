/*
 * Settles a failed session in steps, one per update: the first leaves the lobby, the second
 * decides whether a network error becomes fatal, and later ones wait for the abort. An abort is
 * not answered in the first update.
 */
#include "game/online/scenes/net_scene_error.h"

#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

namespace net_scene_error {
// No part of the game records this kind; an error of it is settled as no error at all.
constexpr std::int32_t kUnusedErrorKind = 7;
}  // namespace net_scene_error

void NetSceneError::enter() {
    mailbox().setStatus(net_status::kError);
    NetScene::enter();
    step_ = 0;
    session().setInGame(false, true);
}

void NetSceneError::leave() {
    // The globals are cleared only on leaving, because step 1 still reads the network error code.
    resetOnlineGlobals();
    step_ = 0;
    NetScene::leave();
}

NetScene* NetSceneError::update() {
    firstUpdateOfFrame();
    const std::int32_t request = mailbox().request();
    if (step_ == 0) {
        const NetworkManager* network = manager();
        if (network && network->running() &&
            network->serviceMode() == NetworkManager::kMatchmakingService) {
            leaveClientLobby();
        }
        step_ = 1;
        return this;
    }
    if (step_ == 1) {
        step_ = 2;
        const NetSessionStatus& record = session().status();
        // The fatal flag is raised only when the session record holds no error of its own, or one
        // of kind 7, and a network error code is set. With any other recorded error this same
        // update goes on to the abort check.
        if (!record.errorFlag || record.errorKind == net_scene_error::kUnusedErrorKind) {
            NetworkManager* network = manager();
            if (network && networkErrorCode() != kNoNetworkError) network->raiseFatalNetworkFlag();
            return this;
        }
    }
    return request == net_request::kAbort ? scene(NetSceneId::kExitNetZSession) : this;
}
