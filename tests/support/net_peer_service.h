// The matchmaking mode of the net_peer probe: the program's service client, as the network
// manager starts it, over a directory client and callback queue of the probe's own. The
// lobby operations go through the process's matchmaking client that the service client made.
//
//   net_peer service HOST:PORT USER   signs on to the directory there as the user, starts the
//                                  service client and prints "started"
//   login                          "logged in" once connected and logged in, or "login failed"
//   create STAGE NAME              a lobby of two carrying the room: "lobby ID BUFFER", BUFFER
//                                  being the lobby's "ApplicationBuffer"
//   search                         searches until a room shows: "found COUNT ID NAME STAGE"
//   join ID                        "joined ID owner OWNER", or "join failed RESULT"
//   members COUNT                  once the client's lobby has COUNT members: "members COUNT"
//   leave                          "left", or "leave failed"
//   logoff                         once logged out and disconnected: "logged off"
//
//   net_peer mailbox HOST:PORT USER   the same sign-on, but the program's network manager starts
//                                  network play with its service scenes over that client and
//                                  the probe posts requests to the mailbox
//                                  (net_peer_mailbox.h); prints "started"
#pragma once

#include "game/online/lobby/matchmake_service_client.h"
#include "game/online/scenes/online_play.h"
#include "platform/lobby_client.h"
#include "support/net_peer_mailbox.h"

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace net_peer_service {
// One command: runs on the probe's loop until it answers true.
using Step = std::function<bool()>;
using Say = std::function<void(const std::string&)>;

class ServiceProbe {
public:
    // Signs on at "HOST:PORT" and starts the service client, directly or (viaMailbox) through
    // network play; false when either fails.
    bool start(const std::string& at, const std::string& user, bool viaMailbox = false);
    // Delivers the directory's call results and events to the client, and runs a drawn frame
    // of network play when it runs.
    void poll();
    // The command's step; none for an unknown one.
    Step parse(std::istringstream& words, const Say& say);
    // Stops the service client (its client logs off and ends its threads).
    void shutdown();

private:
    // Signs on at "HOST:PORT"; false when it cannot.
    bool signOn(const std::string& at, const std::string& user);
    // Makes service clients over the signed-on directory client.
    LNetServiceClientFactory factory();
    // Starts a lobby job once and polls it; true once it ended, with its result.
    bool pollJob(std::uint64_t& job, std::int32_t& result);
    Step search(const Say& say);

    std::shared_ptr<platform::lobby::LobbyClient> lobbies_;
    platform::lobby::LobbyCallbackQueue queue_;
    std::function<void(int, const void*)> handler_;
    // The direct mode's owner of online play, which holds the client its service starts.
    std::optional<LOnlinePlay> online_;
    std::unique_ptr<LNetServiceClient> service_;
    std::unique_ptr<net_peer_mailbox::MailboxDriver> mailbox_;  // the mailbox mode's
};
}  // namespace net_peer_service
