// What the scenes of the game-session level reach outside themselves: the mailbox, the session
// record, the peer session with its wiring, the network manager's state words and session
// context, the matchmaking client's lobby, the clock and the game's busy indicator. The program
// hands them the objects of its one session; a test hands each of its machines their own, so
// two to four machines run their scenes side by side in one process.
#pragma once

#include <cstdint>

class LNetSessionWiring;
class LPeerSession;
class NetPlaySessionData;
class NetScene;
class NetSceneMailbox;
class NetSessionContext;
enum class NetSceneId : std::uint16_t;

class LNetSessionSceneHost {
public:
    virtual ~LNetSessionSceneHost() = default;

    virtual NetSceneMailbox& mailbox() = 0;
    virtual NetPlaySessionData& record() = 0;
    // Null while no peer session exists (the scenes then fail as a broken session would).
    virtual LPeerSession* peerSession() = 0;
    virtual LNetSessionWiring* wiring() = 0;
    // The scene the machine switches to by id; null while none is registered under it.
    virtual NetScene* scene(NetSceneId id) = 0;

    virtual bool isServiceDown() const = 0;
    virtual std::uint32_t serviceMode() const = 0;
    virtual bool fatalNetworkFlag() const = 0;
    virtual void raiseFatalNetworkFlag() = 0;
    // Null while network play is stopped.
    virtual NetSessionContext* sessionContext() = 0;
    virtual bool startTickThread() = 0;
    virtual void stopTickThread() = 0;

    // The lobby a guest joins (the room chosen from the search).
    virtual std::uint64_t lobbyToJoin() = 0;
    // The lobby the matchmaking client is in; 0 for none.
    virtual std::uint64_t clientLobbyId() = 0;
    // Leaves the client's lobby, as owner or member alike.
    virtual void leaveLobby() = 0;
    // Lets go of the client's own lobby description and the lobby manager's search results.
    virtual void releaseOwnLobby() = 0;
    // The local user's 64-bit id; 1 when the platform has none.
    virtual std::uint64_t ownUserId() = 0;
    // Milliseconds on a monotonic clock.
    virtual std::uint64_t nowMs() = 0;
    // The game's busy indicator count (at most 2): shown while above 0.
    virtual void raiseBusy() = 0;
    virtual void lowerBusy() = 0;
};
