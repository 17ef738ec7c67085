// The base of the service scenes (log-in, the service menu, creating and finding a lobby, the
// lobby exit, log-off and the error scene): what they share beside the network manager, and
// the small operations more than one of them runs.
#pragma once

#include <cstdint>

#include "game/online/scenes/net_scene.h"
#include "game/online/scenes/net_scene_registry.h"

class LNetServiceClient;
class NetPlaySessionData;
class NetSceneMailbox;
class NetworkManager;
struct NetRoomEntry;

// Set up once by the program (or a test) for every service scene.
struct NetServiceSceneShared {
    // The session record whose room, status bytes and lock-step the scenes reset and set.
    NetPlaySessionData& session;
    // The mailbox the game modes post to; the network manager's.
    NetSceneMailbox& mailbox;
    // Attribute 6 of every lobby created or searched: lobbies of other versions stay apart.
    std::uint32_t netPlayVersionId = 0;
};

class NetServiceScene : public NetScene {
public:
    NetServiceScene(NetSceneId id, NetServiceSceneShared& shared)
        : NetScene(std::uint16_t(id)), shared_(shared) {}
    void afterUpdate() override {}

protected:
    NetSceneMailbox& mailbox() const { return shared_.mailbox; }
    NetPlaySessionData& session() const { return shared_.session; }
    std::uint32_t netPlayVersionId() const { return shared_.netPlayVersionId; }
    // Null outside network play.
    static NetworkManager* manager();
    // The manager's matchmaking client; null outside network play.
    static LNetServiceClient* client();
    static NetScene* scene(NetSceneId id) { return findNetScene(id); }
    // The service is up (logged in), whatever the fatal flag.
    static bool serviceUp();
    static bool fatal();
    // The error scene for a lobby step the directory never answered: the session's error says
    // that the directory cannot be reached, unless the network itself failed.
    NetScene* directoryLost();
    // Closes and forgets the session context's lobby flags when they exist.
    static void closeLobbySession();
    // Leaves the client's lobby: as its owner when this player created it, else as a member.
    static void leaveClientLobby();
    // The room table takes the own room's game mode and member limit.
    void takeRoomGame(const NetRoomEntry& own) const;

private:
    NetServiceSceneShared& shared_;
};
