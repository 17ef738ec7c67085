/*
 * Gives the session scenes one shared tick, one way to the room and the status, and one reading of
 * the leave requests.
 */
#include "game/online/scenes/net_session_scene_base.h"

#include "game/online/scenes/net_session_context.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

void LNetSessionSceneBase::tick() {
    if (host_.isServiceDown()) return;
    const NetSessionContext* context = host_.sessionContext();
    if (!context || !context->isLobbyOpen()) return;
    tickInput();
    tickRoom();
}

NetRoom& LNetSessionSceneBase::room() {
    // Fetched from the record on each call and not cached, so it follows whatever record the host
    // hands out.
    return host_.record().room();
}

NetSessionStatus& LNetSessionSceneBase::status() {
    return host_.record().status();
}

NetScene* LNetSessionSceneBase::leaveRequestExit(bool forget) {
    NetSceneMailbox& box = mailbox();
    const std::int32_t request = box.request();
    if (request != net_request::kLeaveRoom && request != net_request::kCloseRoom) return nullptr;
    if (request == net_request::kLeaveRoom) box.clearRequestIf(request);
    if (forget) resetOnlineGlobals();
    return exitTarget();
}
