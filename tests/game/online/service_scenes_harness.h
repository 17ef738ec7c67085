// The service scenes as the program runs them: the session record starts network play through
// the network manager's own seams, with the program's service scenes registered beside the
// test pair 13/14 of the session level, over the scripted matchmaking client. The tests drive
// the machine one drawn frame at a time and count the fixed steps of the search pacing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/input/input.h"
#include "game/online/scenes/net_manager_seams.h"
#include "game/online/scenes/net_service_scenes.h"
#include "game/online/session/net_play_session_data.h"
#include "net_scene_harness.h"

namespace service_scenes_test {
using namespace net_scene_test;

inline constexpr std::uint32_t kVersion = 7;

using net_session_pair::QuietGame;

class ServiceScenes : public NetSceneFixture {
protected:
    ServiceScenes();

    NetSceneId currentId() const;
    // Network play through the session record: the login scene first, the client logged out.
    bool startPlay();
    // Started and logged in, at the service menu.
    bool startAtMenu();
    // At the service menu with the own room set, the request posted and one frame run.
    void post(std::int32_t request, const NetRoomEntry& own);
    // At the room list: the search posted from the menu (after startAtMenu) is answered at once
    // with these rooms and two frames run; false when the list is not open.
    bool openRoomList(std::vector<NetRoomEntry> rooms);
    // Frames until the current scene changes or network play ends (at most limit); answers
    // how many ran.
    int framesUntilSwitch(int limit = 40);
    // Fixed steps of the search pacing.
    void pacingSteps(int steps);

    QuietGame game;
    NetManagerSeams seams{manager};
    NetPlaySessionData session{
        NetSessionServices{mailbox, seams, seams, game, [] { return 0ull; }}};
    NetServiceScenes scenes{session, mailbox, kVersion};
    SessionPairScenes pair;
};

// A host's or guest's own room: two players, password 5, grades 1 to 3, nearby lobbies.
NetRoomEntry ownRoom(std::uint8_t gameMode = 6);
// A found room of lobby `lobbyId`, for three players.
NetRoomEntry foundRoom(std::uint64_t lobbyId);
// A failed join's job result carrying `reason`.
std::int32_t joinFailure(std::int32_t reason);

}  // namespace service_scenes_test
