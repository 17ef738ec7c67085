// The program's peer session: once the matchmaking client is in a lobby and the session scenes
// ask for a peer session, the ENet transport opens for this client's identity in that lobby on
// the UDP port the client advertises, and a peer session and its wiring over the program's
// session record are handed to the scene host. Member changes and session requests reach the
// session through the Steam stand-in's callback queue, which the program runs each frame. When
// the client is in another lobby or none, or the directory's client was replaced, or this goes,
// the three are torn down (wiring, session, transport). Once a game is under way only leaving
// the lobby or this going does so: the session keeps the client it opened with, whatever becomes
// of the directory. The session holds that client until it closes. The port stays held all
// along: each transport runs over the held socket itself. Main thread only.
#pragma once

#include "platform/net/udp_port_reservation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class LAppSessionSceneHost;
class LNetSessionWiring;
class LPeerSession;
class NetPlaySessionData;
namespace platform::lobby {
class LobbyClient;
}
namespace platform::net {
class EnetTransport;
class LobbyMembership;
}  // namespace platform::net

class LAppPeerSession {
public:
    using Lobbies = std::function<std::shared_ptr<platform::lobby::LobbyClient>()>;
    // Reserves the peer port at once; the host asks this for its peer session from then on.
    LAppPeerSession(LAppSessionSceneHost& host, NetPlaySessionData& record, Lobbies lobbies);
    ~LAppPeerSession();
    LAppPeerSession(const LAppPeerSession&) = delete;
    LAppPeerSession& operator=(const LAppPeerSession&) = delete;

    // The UDP port to advertise to lobby members; 0 when none could be reserved.
    std::uint16_t port() const { return port_.port(); }
    // Opens the session for the client's current lobby when none is open for it, and closes one
    // open for a lobby the client is no longer in. The scene host calls this before it answers;
    // off the thread that made this it does nothing.
    void follow();
    // Null while no session is open.
    LPeerSession* session() const { return session_.get(); }
    std::uint64_t lobby() const { return lobby_; }

private:
    bool open(std::shared_ptr<platform::lobby::LobbyClient> held, std::uint64_t lobby);
    void close();

    LAppSessionSceneHost& host_;
    NetPlaySessionData& record_;
    Lobbies lobbies_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::string address_;
    platform::net::UdpPortReservation port_;
    std::uint64_t lobby_ = 0;
    // The one the open session asks, held while it is open.
    std::shared_ptr<platform::lobby::LobbyClient> client_;
    // Destroyed in reverse: the wiring, the session, the transport, the membership, the client.
    std::unique_ptr<platform::net::LobbyMembership> members_;
    std::unique_ptr<platform::net::EnetTransport> transport_;
    std::unique_ptr<LPeerSession> session_;
    std::unique_ptr<LNetSessionWiring> wiring_;
};
