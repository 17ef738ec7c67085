/*
 * Gives the service scenes their shared way to the network manager, its client and the session
 * context. The manager is looked up anew on each call and may be null, which reads as a service
 * that is down but not as a fatal error.
 */
#include "game/online/scenes/net_service_scene.h"

#include <mutex>

#include "game/online/lobby/net_room_entry.h"
#include "game/online/lobby/net_service_client.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_play_session_data.h"

NetworkManager* NetServiceScene::manager() {
    return NetworkManager::instance();
}

LNetServiceClient* NetServiceScene::client() {
    const NetworkManager* network = manager();
    return network ? network->serviceClient() : nullptr;
}

bool NetServiceScene::serviceUp() {
    const NetworkManager* network = manager();
    return network && !network->isServiceDown();
}

bool NetServiceScene::fatal() {
    const NetworkManager* network = manager();
    return network && network->fatalNetworkFlag();
}

NetScene* NetServiceScene::directoryLost() {
    const NetworkManager* network = manager();
    // The error is set only while network play runs without the fatal flag, so an error recorded
    // for a fatal failure is not overwritten.
    if (network && network->running() && !fatal())
        session().status().setError(NetPlayError::kDirectoryLost);
    return errorScene();
}

void NetServiceScene::closeLobbySession() {
    const NetworkManager* network = manager();
    NetSessionContext* context = network ? network->sessionContext() : nullptr;
    // Without lobby flags there is nothing to close, so scenes may call this on entry whether or
    // not a lobby came before.
    if (!context || !context->hasLobbyFlags()) return;
    {
        // As the manager's stop: no session message is being sent while the session closes.
        std::lock_guard send(context->sendLock());
        context->closeSession();
    }
    context->releaseSession();
}

void NetServiceScene::leaveClientLobby() {
    LNetServiceClient* service = client();
    if (!service) return;
    // Any role but Owner takes the member's way out.
    if (service->lobbyRole() == LobbyRole::Owner) {
        service->leaveLobbyAsOwner();
    } else {
        service->leaveLobbyAsMember();
    }
}

void NetServiceScene::takeRoomGame(const NetRoomEntry& own) const {
    NetRoom& room = session().room();
    room.setGameCode(own.gameMode);
    room.setCapacity(own.memberLimit);
}
