// The program's own matchmaking client, over the Steam stand-in, meets a guest through a lobby
// directory served on 127.0.0.1.
#include "game/online/lobby/matchmake_client.h"
#include "game/online/scenes/online_play.h"
#include "platform/lobby_server.h"
#include "platform/steam_api.h"
#include "platform/steam_matchmaking.h"
#include "support/matchmake_players.h"
#include "support/steam_stand_in_fixture.h"

namespace matchmake_tcp_test {
using namespace matchmake_test;
namespace steam = platform::steam;

class MatchmakeClientTcp : public SteamStandInTest {
protected:
    void SetUp() override {
        // Port 0 lets the system choose a free port, which is read back from the server for the
        // address.
        server = lobby::DirectoryServer::start(directory, {lobby::kLoopback, 0});
        ASSERT_TRUE(server);
        ::setenv("AMBRELLE_LOBBY", ("127.0.0.1:" + std::to_string(server->port())).c_str(), 1);
        SteamStandInTest::SetUp();
        steam::setUserForTesting(0x1100077, "Rin");
    }
    void TearDown() override {
        // Both clients go before the server stops, so they can still reach it as they close.
        destroyMatchmakeClient();
        guest.reset();
        SteamStandInTest::TearDown();
        ::unsetenv("AMBRELLE_LOBBY");
        server->stop();
    }

    // Polls the program's client, running the stand-in's callbacks as each frame does.
    static bool frames(const std::function<bool()>& done) {
        return pollUntil([&] {
            steam::runCallbacks();
            return done();
        });
    }

    LOnlinePlay online;  // where the program's client lives
    lobby::Directory directory{lobby::Directory::Options{}};
    // Declared after the directory it serves, so it is destroyed before it.
    std::unique_ptr<lobby::DirectoryServer> server;
    std::unique_ptr<LobbyPlayer> guest;
};

TEST_F(MatchmakeClientTcp, ProgramClientHostsAndAGuestFindsAndJoinsIt) {
    ASSERT_TRUE(createMatchmakeClient());
    MatchmakeClient& host = *matchmakeClient();
    ASSERT_TRUE(host.start());
    ASSERT_TRUE(host.connect());
    ASSERT_TRUE(frames([&] { return !host.isBusy(); }));
    // Connect has to be finished before this, as a login without a connection does not log in.
    ASSERT_TRUE(host.login());
    ASSERT_TRUE(frames([&] { return !host.isBusy(); }));
    ASSERT_TRUE(host.isLoggedIn());

    NetRoomEntry entry;
    entry.kind = kRoomKind;
    entry.stageId = 33;
    const auto data = writeRoomApplicationData(entry);
    std::uint64_t job = 0;
    ASSERT_TRUE(host.createLobby(kGameMode, 2, u"Rin", {2, 0xFFFFFFFFu, 3, 0, 0, 1, kVersion}, data,
                                 false, job));
    ASSERT_TRUE(frames([&] { return host.isJobDone(job); }));
    ASSERT_EQ(host.jobResult(job), 0);
    const std::uint64_t lobbyId = host.getLobbyId();
    ASSERT_NE(lobbyId, 0u);
    const std::shared_ptr<lobby::LobbyClient> hostLobbies = steam::matchmaking();
    ASSERT_TRUE(hostLobbies);
    // Opened for joins by hand through the same lobby connection the program's client uses.
    hostLobbies->setLobbyJoinable(lobbyId, true);

    guest = std::make_unique<LobbyPlayer>();
    guest->lobbies = lobby::LobbyClient::overTcp("127.0.0.1", server->port(), guest->options(200));
    ASSERT_TRUE(guest->lobbies);
    guest->signOn();
    // The host's writes and the guest's search travel on two connections: search until seen.
    ASSERT_TRUE(pollUntil(
        [&] { return guest->search() == 0 && guest->client->foundRooms(8).size() == 1; }));
    const NetRoomEntry room = guest->client->foundRooms(8)[0];
    EXPECT_EQ(std::u16string(room.hostName.data()), u"Rin");
    EXPECT_EQ(room.stageId, 33);
    ASSERT_EQ(guest->join(room.lobbyId), 0);
    EXPECT_EQ(guest->lobbies->getLobbyOwner(lobbyId), 0x1100077u);
    // The guest's join reaches the host's connection as a later message, so the count is polled
    // while callbacks run.
    ASSERT_TRUE(frames([&] { return hostLobbies->getNumLobbyMembers(lobbyId) == 2; }));

    EXPECT_TRUE(guest->client->leaveLobbyAsMember());
    EXPECT_TRUE(host.leaveLobbyAsOwner());
    EXPECT_EQ(host.getLobbyId(), 0u);
    // The host forgets the lobby at once, but the directory drops it only when the leave arrives
    // over the connection.
    ASSERT_TRUE(frames([&] { return directory.lobbyCount() == 0; }));
}
}  // namespace matchmake_tcp_test
