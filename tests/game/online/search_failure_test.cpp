// A room search the lobby directory never answered is not a search that found no rooms. The
// matchmaking client ends such a search (no directory could be reached, the connection broke
// before the answer or the call ran past its limit) with its I/O failure, whichever kind of
// search it was; the guest's lobby scene then counts the service down and goes to the error
// scene with the lost directory recorded, while a search the directory answered posts its rooms,
// however few, and a search refused while another job runs posts none as before. A log-in that
// reaches no directory records the loss the same way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/online/lobby/lobby_manager.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_online_globals.h"
#include "platform/lobby_server.h"
#include "service_scenes_harness.h"
#include "support/matchmake_players.h"

namespace search_failure_test {
using namespace service_scenes_test;
using Id = NetSceneId;

class SearchFailure : public ServiceScenes {};

struct SceneCase {
    const char* what;
    bool refused;
    std::int32_t result;
    int lobbies;  // the directory's answer
    Id next;
    std::int32_t status;
    int rooms;  // posted
    bool directoryLost;
};

TEST_F(SearchFailure, AnUnansweredSearchIsTheServiceDownAndAnAnsweredOneKeepsItsList) {
    const SceneCase cases[] = {
        {"answered, three rooms", false, 0, 3, Id::kNgsConnecting, net_status::kRoomsPosted, 3,
         false},
        {"answered, no room", false, 0, 0, Id::kNgsConnecting, net_status::kRoomsPosted, 0, false},
        {"refused: another job runs", true, 0, 3, Id::kNgsConnecting, net_status::kRoomsPosted, 0,
         false},
        {"not answered", false, RNet::kSearchIoFailure, 0, Id::kError, net_status::kError, 0, true},
        {"any other failure", false, -1, 3, Id::kError, net_status::kError, 0, true},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(startAtMenu());
        script.refuseLobbyJobs = c.refused;
        script.jobDone = true;
        script.jobResult = c.result;
        script.rooms.clear();
        for (int i = 0; i < c.lobbies; ++i) script.rooms.push_back(foundRoom(100 + i));
        post(net_request::kSearchRooms, ownRoom());
        if (!c.refused) frame();  // the job ends
        EXPECT_EQ(currentId(), c.next);
        EXPECT_EQ(mailbox.status(), c.status);
        EXPECT_EQ(mailbox.roomCount(), c.rooms);
        const NetSessionStatus& record = session.status();
        EXPECT_EQ(record.errorFlag != 0, c.directoryLost);
        EXPECT_EQ(record.errorKind,
                  c.directoryLost ? std::int32_t(NetPlayError::kDirectoryLost) : 0);
        if (c.directoryLost) {
            // The error scene leaves the lobby and waits for the game's abort, then ends the
            // session level.
            frame();
            frame();
            EXPECT_EQ(currentId(), Id::kError);
            mailbox.postRequest(net_request::kAbort);
            frame();
            EXPECT_EQ(currentId(), Id::kExitNetZSession);
        }
        session.stop();
        manager.setSearchLobbyPacing(0);
        script.refuseLobbyJobs = false;
    }
}

// The room list's own repeat of the search (request 2 at status 7) meets the lost directory too.
TEST_F(SearchFailure, ARepeatedSearchThatIsNotAnsweredLeavesTheRoomList) {
    ASSERT_TRUE(startAtMenu());
    ASSERT_TRUE(openRoomList({foundRoom(100)}));
    script.jobResult = RNet::kSearchIoFailure;
    pacingSteps(NetworkManager::kSearchPacingSteps);
    mailbox.postRequest(net_request::kSearchRooms);
    frame();
    ASSERT_EQ(script.count("search"), 2);
    frame();
    EXPECT_EQ(currentId(), Id::kError);
    EXPECT_EQ(mailbox.status(), net_status::kError);
    EXPECT_EQ(session.status().errorKind, std::int32_t(NetPlayError::kDirectoryLost));
}

// A lobby creation the directory never answered is the service down too: the host's lobby scene
// goes to the error scene with the lost directory recorded, so the player is told so; a creation
// the directory refused goes there with no reason of the session's (the game gives its own).
TEST_F(SearchFailure, AnUnansweredCreationRecordsTheDirectoryLost) {
    const struct {
        const char* what;
        std::int32_t result;
        bool directoryLost;
    } cases[] = {{"not answered", RNet::kCreateIoFailure, true}, {"refused", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(startAtMenu());
        script.jobDone = true;
        script.jobResult = c.result;
        post(net_request::kCreateRoom, ownRoom());
        for (int frames = 0; frames < 10 && currentId() != Id::kError; ++frames) frame();
        EXPECT_EQ(currentId(), Id::kError);
        EXPECT_EQ(mailbox.status(), net_status::kError);
        EXPECT_EQ(session.status().errorKind,
                  c.directoryLost ? std::int32_t(NetPlayError::kDirectoryLost) : 0);
        session.stop();
        manager.setSearchLobbyPacing(0);
    }
}

// Network play whose log-in reaches no directory (the client cannot connect or log in) ends in the
// error scene with the lost directory recorded, so the player is told; a fatal error that came
// first is not taken for it.
TEST_F(SearchFailure, ALogInThatReachesNoDirectoryRecordsItLost) {
    const struct {
        const char* what;
        std::vector<std::string> refuse, fail;
        bool fatal;
        bool directoryLost;
    } cases[] = {
        {"connect refused", {"connect"}, {}, false, true},
        {"connect failed", {}, {"connect"}, false, true},
        {"login failed", {}, {"login"}, false, true},
        {"a fatal error first", {}, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script.refuse = c.refuse;
        script.fail = c.fail;
        ASSERT_TRUE(startPlay());
        if (c.fatal) manager.raiseFatalNetworkFlag();
        for (int frames = 0; frames < 40 && currentId() == Id::kNgsLogin; ++frames) frame();
        EXPECT_EQ(currentId(), Id::kError);
        EXPECT_EQ(session.status().errorKind,
                  c.directoryLost ? std::int32_t(NetPlayError::kDirectoryLost) : 0);
        session.stop();
    }
}

// The matchmaking client over a directory served on 127.0.0.1 that stops: every kind of search
// ends with the I/O failure, never with success and no lobbies; before the stop the same searches
// end with success.
class SearchFailureClient : public ::testing::Test {
protected:
    void SetUp() override {
        server =
            platform::lobby::DirectoryServer::start(directory, {platform::lobby::kLoopback, 0});
        ASSERT_TRUE(server);
        host.lobbies =
            platform::lobby::LobbyClient::overTcp("127.0.0.1", server->port(), host.options(100));
        guest.lobbies =
            platform::lobby::LobbyClient::overTcp("127.0.0.1", server->port(), guest.options(200));
        ASSERT_TRUE(host.lobbies && guest.lobbies);
        host.signOn();
        guest.signOn();
    }
    void TearDown() override {
        for (matchmake_test::LobbyPlayer* p : {&host, &guest})
            if (p->client) p->client->stop();
        if (server) server->stop();
    }

    platform::lobby::Directory directory{platform::lobby::Directory::Options{}};
    std::unique_ptr<platform::lobby::DirectoryServer> server;
    matchmake_test::LobbyPlayer host, guest;
};

TEST_F(SearchFailureClient, EverySearchOfAStoppedDirectoryEndsWithTheIoFailure) {
    ASSERT_NE(host.host({}), 0u);
    const struct {
        const char* what;
        bool friendsOnly, invitedOnly;
    } kinds[] = {{"public", false, false}, {"friends", true, false}, {"invited", false, true}};
    for (const auto& k : kinds) EXPECT_EQ(guest.search(k.friendsOnly, k.invitedOnly), 0) << k.what;
    server->stop();
    ASSERT_TRUE(matchmake_test::pollUntil([&] { return !guest.lobbies->connected(); }));
    for (const auto& k : kinds)
        EXPECT_EQ(guest.search(k.friendsOnly, k.invitedOnly), RNet::kSearchIoFailure) << k.what;
    EXPECT_TRUE(guest.client->searchResults().empty());
}

// Without any directory client at all (none could be reached) a search still starts, and its job
// ends at once with the I/O failure: the scene tells it from a search refused while another job
// runs.
TEST_F(SearchFailureClient, ASearchWithoutADirectoryEndsAtOnceWithTheIoFailure) {
    guest.lobbies.reset();
    EXPECT_EQ(guest.search(), RNet::kSearchIoFailure);
    EXPECT_EQ(guest.search(true, false), RNet::kSearchIoFailure);
    std::uint64_t job = 0;
    EXPECT_FALSE(guest.client->joinLobby(0x7777, job)) << "a join still needs the directory";
}
// A creation once the directory has stopped, or without any directory client, starts and ends at
// once with the I/O failure, as a search does: the scene tells it from a creation refused while
// another job runs.
TEST_F(SearchFailureClient, ACreationWithoutADirectoryEndsAtOnceWithTheIoFailure) {
    const LobbyAttributes any{};
    const auto create = [&](std::int32_t& result) {
        std::uint64_t job = 0;
        if (!host.client->createLobby(1, 2, u"A", any, {}, false, job)) return false;
        result = host.client->isJobDone(job) ? host.client->jobResult(job) : 1;
        return true;
    };
    server->stop();
    ASSERT_TRUE(matchmake_test::pollUntil([&] { return !host.lobbies->connected(); }));
    std::int32_t result = 0;
    ASSERT_TRUE(create(result)) << "the connection broke";
    EXPECT_EQ(result, RNet::kCreateIoFailure);
    host.lobbies.reset();
    result = 0;
    ASSERT_TRUE(create(result)) << "no directory client";
    EXPECT_EQ(result, RNet::kCreateIoFailure);
}
}  // namespace search_failure_test
