/*
 * Passes the session record's calls straight to the network manager and keeps no state of its own;
 * without a service client the lobby id is 0, and without a session context the lobby flag is
 * false.
 */
#include "game/online/scenes/net_manager_seams.h"

#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/scenes/network_manager.h"

bool NetManagerSeams::start() {
    // Looked up at each start, so the scene registered at that moment is used.
    return manager_.start(findNetScene(NetSceneId::kNgsLogin));
}

void NetManagerSeams::stop(bool resetState) {
    manager_.stop(resetState);
}

bool NetManagerSeams::running() const {
    return manager_.running();
}

int NetManagerSeams::serviceMode() const {
    return int(manager_.serviceMode());
}

std::uint64_t NetManagerSeams::clientLobbyId() const {
    const LNetServiceClient* client = manager_.serviceClient();
    return client ? client->lobbyId() : 0;
}

bool NetManagerSeams::lobbyFlag() const {
    const NetSessionContext* context = manager_.sessionContext();
    return context && context->isLobbyOpen();
}
