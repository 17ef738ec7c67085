/*
 * Takes the client out of its lobby and off the service in a fixed order, waiting while it is
 * busy. Once nothing is left to wait for, it posts the final status and returns null.
 */
#include "game/online/scenes/net_scene_ngs_logoff.h"

#include "game/online/lobby/net_service_client.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_scene_mailbox.h"

void NetSceneNgsLogoff::enter() {
    mailbox().setStatus(net_status::kLoggingOff);
    NetScene::enter();
    step_ = 0;
    wait_ = kSettleUpdates;
}

NetScene* NetSceneNgsLogoff::update() {
    // Read before this update's own log-out, so the update that logs out still returns this scene
    // unless the fatal flag is set.
    const bool wasDown = !serviceUp();
    firstUpdateOfFrame();
    if (wait_ > 0) {
        --wait_;
        return this;
    }
    LNetServiceClient* service = client();
    if (step_ == 0) {
        leaveClientLobby();
        step_ = 1;
        return this;
    }
    if (step_ == 1) {
        if (service) service->logout();
        step_ = 2;
    }
    if (step_ == 2) {
        if (service && service->isBusy()) return this;
        if (service) service->disconnect();
        step_ = 3;
    }
    if (service && service->isBusy()) return this;
    mailbox().setStatus(net_status::kLoggedOff);
    return wasDown || fatal() ? nullptr : this;
}
