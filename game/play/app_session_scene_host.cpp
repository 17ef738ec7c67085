/*
 * Passes the session scenes' requests on to the network manager, the scene registry, the
 * matchmaking client and the platform. The lobby id is read from the manager's current service
 * client at each call, with 0 standing for no client or no lobby. leaveLobby() acts on that
 * service client, while releaseOwnLobby() goes to the separate matchmaking client.
 */
#include "game/play/app_session_scene_host.h"

#include "game/online/lobby/matchmake_client.h"
#include "game/online/lobby/net_service_client.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/network_manager.h"
#include "platform/clock.h"
#include "platform/steam_api.h"

NetScene* LAppSessionSceneHost::scene(NetSceneId id) {
    return findNetScene(id);
}

bool LAppSessionSceneHost::isServiceDown() const {
    return manager_.isServiceDown();
}

std::uint32_t LAppSessionSceneHost::serviceMode() const {
    return manager_.serviceMode();
}

bool LAppSessionSceneHost::fatalNetworkFlag() const {
    return manager_.fatalNetworkFlag();
}

void LAppSessionSceneHost::raiseFatalNetworkFlag() {
    manager_.raiseFatalNetworkFlag();
}

NetSessionContext* LAppSessionSceneHost::sessionContext() {
    return manager_.sessionContext();
}

bool LAppSessionSceneHost::startTickThread() {
    return manager_.startTickThread();
}

void LAppSessionSceneHost::stopTickThread() {
    manager_.stopTickThread();
}

std::uint64_t LAppSessionSceneHost::clientLobbyId() {
    const LNetServiceClient* client = manager_.serviceClient();
    return client ? client->lobbyId() : 0;
}

void LAppSessionSceneHost::leaveLobby() {
    LNetServiceClient* client = manager_.serviceClient();
    // Without a client or a lobby there is nothing to leave, so callers need not test first.
    if (!client || client->lobbyId() == 0) return;
    // Owner and member leave by different calls, so the role is read while the client is still in
    // the lobby.
    if (client->lobbyRole() == LobbyRole::Owner) {
        client->leaveLobbyAsOwner();
    } else {
        client->leaveLobbyAsMember();
    }
}

void LAppSessionSceneHost::releaseOwnLobby() {
    if (MatchmakeClient* client = matchmakeClient()) client->releaseOwnLobby();
}

std::uint64_t LAppSessionSceneHost::ownUserId() {
    const platform::steam::User* user = platform::steam::user();
    const std::uint64_t id = user ? user->steamId() : 0;
    // Never answers 0: a missing platform user or an id of 0 becomes 1.
    return id != 0 ? id : 1;
}

// The peer session's own clock: a join's call context is begun on the session's clock and
// polled on the scenes', so both must read the same one.
std::uint64_t processClockMs() {
    // Whole milliseconds, rounded down: 1999 microseconds read as 1.
    return platform::getTimeUs() / 1000;
}
