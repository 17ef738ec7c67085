/*
 * Walks the matchmaking client through connect and log-in as a chain of steps, each ending its
 * update so that the next runs in a later frame. A failure sets failed_ but does not cut the chain
 * short; the remaining steps skip their work, and the choice of the next scene is made in one
 * place after step 5.
 */
#include "game/online/scenes/net_scene_ngs_login.h"

#include "game/online/lobby/net_service_client.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

void NetSceneNgsLogin::enter() {
    mailbox().setStatus(net_status::kLoggingIn);
    NetScene::enter();
    step_ = 0;
    failed_ = false;
    done_ = false;
    closeLobbySession();
    session().reset();
}

// A missing client counts as an ended job that failed, so the caller moves on instead of waiting
// for ever.
bool NetSceneNgsLogin::jobEnded() {
    LNetServiceClient* service = client();
    if (!service) return failed_ = true;
    if (service->isBusy()) return false;
    if (service->resultCode() != 0) failed_ = true;
    return true;
}

// With a client that is never busy, frames 1 and 2 idle, 3 connects, 4 logs in, 5 sets done_ and 6
// switches scene.
NetScene* NetSceneNgsLogin::update() {
    if (!firstUpdateOfFrame()) return this;
    LNetServiceClient* service = client();
    switch (step_) {
        case 0:
        case 1:
            ++step_;  // two idle frames
            return this;
        case 2:
            if (!service || !service->connect()) failed_ = true;
            step_ = 3;
            return this;
        case 3:
            if (!failed_) {
                if (!jobEnded()) return this;
                if (!failed_ && !service->login()) failed_ = true;
            }
            step_ = 4;
            return this;
        case 4:
            if (!failed_) {
                if (!jobEnded()) return this;
                done_ = true;
            }
            step_ = 5;
            return this;
        default:
            break;
    }
    const NetworkManager* network = manager();
    const bool usable = network && network->running() && serviceUsable();
    if (usable && !failed_) return scene(NetSceneId::kSelectNgsSession);
    // A log-in that could not be made reached no lobby directory: the exit tells the player so.
    return directoryLost();
}
