// The session commands of the net_peer probe (directory mode): a peer session over the probe's
// transport and lobby, on its own receiver and pinger threads. While a session exists it reads
// the transport; the probe's own packet counting then stops.
//
//   session host                   "host started" or "host refused"
//   session join                   once the connect ends: "join ok" or "join failed STATE"
//   session commit                 "committed" or "commit refused"
//   session connected USER         once USER is reported connected: "connected USER"
//   session ping                   once the ping run reports USER (the last one):
//                                  "ping USER sent S lost L"
//   session game                   the receiver keeps only closes: "in game"
//   session close                  "closed"
//   session closing                once a close was received: "closing"
//   session play STEPS SEED FILE   the lock-step game (net_peer_play.h) from its start: "half"
//                                  at half the steps, then "played N hash H" (or "ended N error
//                                  E" when the game ended first); the frames and hashes go to
//                                  FILE. The game keeps sending its inputs until the session ends.
//   session end                    "ended"
#pragma once

#include "game/online/peer/peer_session.h"
#include "platform/lobby_client.h"
#include "platform/net/peer_transport.h"
#include "support/net_peer_play.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace net_peer_session {
// One command: runs on the probe's loop until it answers true.
using Step = std::function<bool()>;
using Say = std::function<void(const std::string&)>;
// What the probe has when a command runs: its transport, its directory client, its lobby.
struct Env {
    platform::net::PeerTransport* transport = nullptr;
    platform::lobby::LobbyClient* client = nullptr;
    std::uint64_t lobby = 0;
};

class SessionProbe {
public:
    // The transport's session requests go here.
    void onSessionRequest(platform::net::UserId from);
    // Every member change the probe's directory client heard.
    void onLobbyChatUpdate(const platform::lobby::LobbyChatUpdate& change);
    bool active() const { return session_ != nullptr; }
    // Once a turn of the probe's loop: a game's step and scene tick.
    void tick();
    // The command after "session"; empty when the line names none.
    Step parse(std::istringstream& in, std::function<Env()> env, Say say);
    void shutdown();

private:
    using Action = std::function<bool(LPeerSession&, std::uint64_t lobby)>;
    bool ensure(platform::net::PeerTransport* transport, platform::lobby::LobbyClient* client);
    Action action(const std::string& verb, platform::net::UserId user, const Say& say);
    Action pingAction(const Say& say);
    Action playAction(int steps, std::uint32_t seed, std::string file, const Say& say);

    std::unique_ptr<LPeerSession> session_;
    std::unique_ptr<net_peer_play::PlayRun> play_;  // dropped before the session
    std::atomic<LPeerSession*> seen_{nullptr};      // for the transport's thread
    std::mutex lock_;
    std::vector<platform::net::UserId> connected_;
    std::vector<LNetPingReport> reports_;
};
}  // namespace net_peer_session
