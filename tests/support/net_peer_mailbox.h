// The mailbox mode of the net_peer probe: the program's network manager runs network play with
// its service scenes over the probe's service client, one drawn frame (and one fixed step of
// the search pacing) per turn of the probe's loop, and the commands post requests to the
// mailbox as the game's modes do. Each answer lists the statuses the mailbox showed after each
// frame since the request, "-" for none. At the hand-over the session level's test pair stands
// in, and its set-up scenes wait for a leave request.
//
//   menu                           once the service menu is up: "menu"
//   host STAGE NAME                request 1 with the own room of NAME on STAGE; at the host's
//                                  set-up, once the lobby's "ApplicationBuffer" shows: "STATUSES
//                                  lobby ID BUFFER"; the probe then opens the lobby to guests
//   search                         request 2 (again while no room shows); at the room list:
//                                  "STATUSES rooms COUNT ID NAME STAGE" of the first room
//   join                           request 3 for the first room; at the guest's set-up:
//                                  "STATUSES joined ID owner OWNER"
//   members COUNT                  once the client's lobby has COUNT members: "members COUNT"
//   exit                           request 22; once network play ended and its tick threads
//                                  are gone: "STATUSES ended heap4 bound|unbound ticks N client
//                                  none|left"
//   Any of them answers "STATUSES error" once the mailbox shows the error status.
#pragma once

#include "game/online/scenes/net_manager_seams.h"
#include "game/online/scenes/net_service_scenes.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/scenes/online_play.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"
#include "platform/lobby_client.h"
#include "support/net_session_pair.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class RTaskQueue;

namespace net_peer_mailbox {
using Step = std::function<bool()>;
using Say = std::function<void(const std::string&)>;

// A name of ASCII letters; anything else shows as '?'.
std::string ascii(const char16_t* text);

class MailboxDriver {
public:
    MailboxDriver(platform::lobby::LobbyClient& lobbies, std::uint32_t netPlayVersionId);
    // Stops network play if it still runs.
    ~MailboxDriver();

    // Network play through the session record over the factory's clients; false when it
    // cannot start.
    bool start(LNetServiceClientFactory factory);
    // One drawn frame; records the mailbox's status when it changed.
    void frame();
    // The command's step; none for an unknown one.
    Step parse(std::istringstream& words, const Say& say);

private:
    // Posts the request and forgets the statuses seen before it.
    void post(std::int32_t request);
    std::string seen() const;
    bool failed() const;
    NetSceneId currentId() const;
    // Runs the main queue until no tick thread is left.
    void releaseTickThreads();
    Step waitForMenu(const Say& say);
    Step host(std::istringstream& words, const Say& say);
    Step search(const Say& say);
    Step join(const Say& say);
    Step exit(const Say& say);

    platform::lobby::LobbyClient& lobbies_;
    std::unique_ptr<RTaskQueue> mainQueue_;
    LOnlinePlay online_;
    NetworkManager& manager_ = online_.manager();
    NetSceneMailbox mailbox_;
    NetManagerSeams seams_{manager_};
    net_session_pair::QuietGame game_;
    NetPlaySessionData session_;
    NetServiceScenes scenes_;
    net_session_pair::SessionPairScenes pair_;
    net_session_pair::HandOverScenes handOver_;
    std::vector<std::int32_t> statuses_;
};
}  // namespace net_peer_mailbox
