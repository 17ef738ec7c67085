// Online play as the shipped program wires it: the program's one session record over the online
// session's mailbox, the network manager and the application (its pad, shared generator, stage
// world and busy indicator); the service scenes and the session scenes registered in the scene
// machine, the session scenes over the program's host, which hands them the peer session opened
// in the matchmaking client's lobby on the port the client advertises; the record attached to the
// program's netplay helpers and handed to the online session, whose fixed step it gates. The
// record checks a received member record against the game's item categories and stage kinds,
// copied into it here. The online session answers the quit menu's block, the matching kind and
// the local player's slot from the helpers it is handed here. Construct after the stage wiring
// (which hands the same helpers to the stage's hosts) and destroy before it; network play is
// stopped on the way out. Without a network manager nothing is made. Main thread only.
//
//   LStageWiring stage(app, initial.charaCache, netplay);
//   LNetplayWiring online(app, initial.online, netplay);
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameApp;
class LAppNetplay;
class LAppPeerSession;
class LNetOnlineSession;
class LNetplay;
class LNetSessionScenes;
class NetPlaySessionData;

// What online play still lacks of the program's wiring, one line each (the helpers' session
// record, a scene of the scene machine by id); empty once the start-up made it.
std::vector<std::string> missingNetplayWiring(const LNetplay& netplay);

class LNetplayWiring {
public:
    // The online session and the helpers must outlive this.
    LNetplayWiring(GameApp& app, LNetOnlineSession& online, LAppNetplay& netplay);
    ~LNetplayWiring();
    LNetplayWiring(const LNetplayWiring&) = delete;
    LNetplayWiring& operator=(const LNetplayWiring&) = delete;

    // Null without a network manager.
    NetPlaySessionData* record();
    LNetSessionScenes* sessionScenes();
    // The peer session the session scenes play over, opened in the client's lobby.
    LAppPeerSession* peerSession();

private:
    struct Parts;
    LNetOnlineSession& online_;
    LNetplay& netplay_;  // given the record
    std::unique_ptr<Parts> parts_;
};
