/*
 * Waits in the menu for one of the game's requests and turns it into the next scene. Entering
 * drops what an earlier lobby left in the session, so a create or a search starts from a reset
 * record.
 */
#include "game/online/scenes/net_scene_select_ngs_session.h"

#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

void NetSceneSelectNgsSession::enter() {
    mailbox().setStatus(net_status::kServiceMenu);
    NetScene::enter();
    closeLobbySession();
    session().reset();
}

NetScene* NetSceneSelectNgsSession::update() {
    if (!firstUpdateOfFrame()) return this;
    if (!serviceUsable()) return errorScene();
    NetSceneMailbox& box = mailbox();
    box.setStatus(net_status::kServiceMenu);
    // Leave requests are handled first; otherwise the default case below would refuse them.
    if (NetScene* exit = leaveRequestTarget(box, false)) return exit;
    switch (box.request()) {
        case net_request::kNone:
        // A request already marked refused is left as it is.
        case net_request::kRefused:
            return this;
        case net_request::kCreateRoom:
            box.clearRequestIf(net_request::kCreateRoom);
            return scene(NetSceneId::kNgsCreating);
        case net_request::kSearchRooms:
            box.clearRequestIf(net_request::kSearchRooms);
            return scene(NetSceneId::kNgsConnecting);
        default:
            box.refuseRequest();
            return this;
    }
}
