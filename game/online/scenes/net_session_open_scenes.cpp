/*
 * Leads into a game session. The select scene prepares the lobby flags and the tick thread, then
 * waits for the mailbox status to name host or guest; the creating scene starts the host's peer
 * session. Both act once in enter(), and update() picks the next scene.
 */
#include "game/online/scenes/net_session_open_scenes.h"

#include "game/online/peer/peer_session.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/session/net_scene_mailbox.h"

void LNetSessionSelectScene::enter() {
    NetScene::enter();
    if (NetSessionContext* context = host().sessionContext()) {
        if (!context->hasLobbyFlags()) {
            context->openLobbyFlags();
            context->setLobbyOpen(true);
        }
        host().startTickThread();
    }
}

NetScene* LNetSessionSelectScene::update() {
    firstUpdateOfFrame();
    if (!usable()) return errorTarget();
    // False keeps the online globals; the creating scene passes true and resets them.
    if (NetScene* exit = leaveRequestExit(false)) return exit;
    const std::int32_t s = mailbox().status();
    if (s == net_status::kCreating) return sceneOf(NetSceneId::kSessionCreating);
    if (s == net_status::kInRoom) return sceneOf(NetSceneId::kSessionJoining);
    return this;
}

void LNetSessionCreatingScene::enter() {
    NetScene::enter();
    LPeerSession* peer = host().peerSession();
    const std::uint64_t lobby = host().clientLobbyId();
    // A missing peer or a lobby id of 0 counts as a failure, just like a refused start.
    result_ = peer && lobby != 0 && peer->startHostSession(lobby) ? kOpened : kFailed;
}

NetScene* LNetSessionCreatingScene::update() {
    firstUpdateOfFrame();
    if (!usable()) return errorTarget();
    if (NetScene* exit = leaveRequestExit(true)) return exit;
    if (result_ == kOpened) return sceneOf(NetSceneId::kSessionMaster);
    if (result_ == kFailed) return errorTarget();
    return this;
}
