/*
 * Leaves the lobby and resets the session on the first update, counts down a wait, then lets the
 * game's request choose the next scene. The service is checked on every update, so losing it cuts
 * the wait short.
 */
#include "game/online/scenes/net_scene_exit_ngs_session.h"

#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

void NetSceneExitNgsSession::enter() {
    mailbox().setStatus(net_status::kLeaving);
    NetScene::enter();
    step_ = 0;
    wait_ = 0;
}

NetScene* NetSceneExitNgsSession::update() {
    NetSceneMailbox& box = mailbox();
    const std::int32_t request = box.request();
    firstUpdateOfFrame();
    if (serviceUp()) {
        if (wait_ > 0) {
            --wait_;
            return this;
        }
        if (step_ == 0) {
            leaveClientLobby();
            session().reset();
            // The first update sets 6, updates 2 to 7 count it down to 0, and the eighth is the
            // first to set kLeftLobby.
            wait_ = kLeaveWaitUpdates;
            step_ = 1;
            return this;
        }
        box.setStatus(net_status::kLeftLobby);
        if (!fatal()) {
            switch (request) {
                case net_request::kNone:
                case net_request::kRefused:
                    return this;
                case net_request::kCloseRoom:
                    box.clearRequestIf(request);
                    return scene(NetSceneId::kNgsLogoff);
                case net_request::kServiceMenu:
                    box.clearRequestIf(request);
                    return scene(NetSceneId::kSelectNgsSession);
                default:
                    box.refuseRequest();
                    return this;
            }
        }
    }
    // Reached at any step when the service is down, but for a fatal error only once the wait is
    // over.
    box.clearRequest();
    return scene(NetSceneId::kNgsLogoff);
}
