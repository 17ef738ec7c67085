// The program's matchmaking client when its lobby directory goes: the directory (served on
// 127.0.0.1 by the test) stops while a peer session sends from its own thread over the client,
// and while a friends' search waits on its thread for lobby data. The next call of the program's
// matchmaking replaces the broken client; what still uses it reads it on until it is done.
#include "game/online/lobby/matchmake_client.h"
#include "platform/lobby_server.h"
#include "platform/net/enet_transport.h"
#include "platform/net/lobby_membership.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_matchmaking.h"
#include "support/matchmake_players.h"
#include "support/net_test_mesh.h"
#include "support/net_wait.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

namespace directory_loss_test {
namespace lobby = platform::lobby;
namespace net = platform::net;
namespace steam = platform::steam;
using matchmake_test::LobbyPlayer;

constexpr std::uint64_t kProgramUser = 0x1100077;
constexpr std::uint64_t kOtherUser = 0x1100078;

class DirectoryLoss : public SteamStandInTest {
protected:
    void SetUp() override {
        net_test::loopbackOnly();
        server_ = lobby::DirectoryServer::start(directory_, {lobby::kLoopback, 0});
        ASSERT_TRUE(server_);
        ::setenv("AMBRELLE_LOBBY", ("127.0.0.1:" + std::to_string(server_->port())).c_str(), 1);
        SteamStandInTest::SetUp();
        steam::setUserForTesting(kProgramUser, "Rin");
        steam::setMatchmakingPeerPort(programPort_);
    }

    void TearDown() override {
        other_.reset();
        SteamStandInTest::TearDown();
        ::unsetenv("AMBRELLE_LOBBY");
        if (server_) server_->stop();
    }

    // Another player of the directory, signed on over TCP with its matchmaking client.
    LobbyPlayer& other() {
        other_ = std::make_unique<LobbyPlayer>();
        lobby::LobbyClient::Options o = other_->options(kOtherUser);
        o.peerPort = otherPort_;
        other_->lobbies = lobby::LobbyClient::overTcp("127.0.0.1", server_->port(), std::move(o));
        EXPECT_TRUE(other_->lobbies);
        if (other_->lobbies) other_->signOn();
        return *other_;
    }

    // Stops the directory and waits until the client saw it go.
    void stopDirectory(const std::weak_ptr<lobby::LobbyClient>& client) {
        server_->stop();
        ASSERT_TRUE(net_test::waitFor([&] {
            const auto held = client.lock();
            return !held || !held->connected();
        }));
    }

    // Runs the program's frame callbacks until `done`.
    static bool frames(const std::function<bool()>& done) {
        return net_test::waitFor([&] {
            steam::runCallbacks();
            return done();
        });
    }

    lobby::Directory directory_{lobby::Directory::Options{}};
    std::unique_ptr<lobby::DirectoryServer> server_;
    std::uint16_t programPort_ = net_test::freeUdpPort();
    std::uint16_t otherPort_ = net_test::freeUdpPort();
    std::unique_ptr<LobbyPlayer> other_;
};

// The program's peer session in a lobby with another player: the transport over the program's
// membership, sending to the other player from a thread of its own as the scene tick thread
// does. The directory stops; the next matchmaking call replaces the client, and the session,
// which holds the client it opened with, sends on to the endpoints it knew. The replaced client
// goes once the session lets it go.
TEST_F(DirectoryLoss, ASessionSendingOnItsThreadReadsTheClientItHoldsAfterTheDirectoryWent) {
    std::shared_ptr<lobby::LobbyClient> program = steam::matchmaking();
    ASSERT_TRUE(program);
    std::optional<lobby::LobbyCreated> created;
    auto handle = steam::registerCallback<lobby::LobbyCreated>(
        [&](const lobby::LobbyCreated& r) { created = r; });
    ASSERT_NE(program->createLobby(lobby::LobbyType::Public, 4), 0u);
    ASSERT_TRUE(frames([&] { return created.has_value(); }));
    steam::unregisterCallback(handle);
    ASSERT_EQ(created->result, lobby::kResultOk);
    const std::uint64_t lobbyId = created->lobbyId;
    LobbyPlayer& guest = other();
    ASSERT_TRUE(guest.client);
    ASSERT_TRUE(net_test::waitFor([&] { return guest.join(lobbyId) == 0; }));
    ASSERT_TRUE(frames([&] { return program->getNumLobbyMembers(lobbyId) == 2; }));

    const auto self = net::lobbyIdentity(*program, lobbyId);
    ASSERT_TRUE(self);
    auto members = std::make_unique<net::LobbyMembership>(*program);
    const std::optional<net::PeerEndpoint> before = members->endpointOf(lobbyId, kOtherUser);
    ASSERT_TRUE(before);
    std::string error;
    auto transport =
        net::EnetTransport::open(*self, *members, "127.0.0.1", programPort_, {}, {}, &error);
    ASSERT_TRUE(transport) << error;

    std::atomic<bool> stop{false};
    std::atomic<int> sends{0};
    std::thread ticks([&] {
        const std::vector<std::uint8_t> bytes = net_test::numbered(1);
        while (!stop.load()) {
            transport->send(kOtherUser, bytes.data(), bytes.size(), net::SendType::Unreliable, 0);
            ++sends;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto sendsPass = [&](int more) {
        const int from = sends.load();
        return net_test::waitFor([&] { return sends.load() >= from + more; });
    };
    ASSERT_TRUE(sendsPass(20));

    const std::weak_ptr<lobby::LobbyClient> first = program;
    ASSERT_NO_FATAL_FAILURE(stopDirectory(first));
    // The program asks again (its frames do): the broken client is replaced, here by none.
    EXPECT_EQ(steam::matchmaking(), nullptr);
    EXPECT_FALSE(first.expired()) << "the session still holds the client it opened with";
    EXPECT_TRUE(sendsPass(50));
    const std::optional<net::PeerEndpoint> after = members->endpointOf(lobbyId, kOtherUser);
    ASSERT_TRUE(after) << "the member list stays as it was";
    EXPECT_EQ(*after, *before);

    stop = true;
    ticks.join();
    transport.reset();
    members.reset();
    program.reset();
    EXPECT_TRUE(first.expired()) << "the last holder let the replaced client go";
}

// A friends' search waits on its own thread for the lobby data the directory withholds; the
// directory stops, the program's next matchmaking call replaces the client, and the search still
// ends on the client it began with (its calls failed), which then goes.
TEST_F(DirectoryLoss, AFriendsSearchEndsOnTheClientItBeganWithAfterTheDirectoryWent) {
    LobbyPlayer& host = other();
    ASSERT_TRUE(host.client);
    ASSERT_NE(host.host({}), 0u);

    MatchmakeClient client(platformMatchmakeServices());
    ASSERT_TRUE(client.start());
    ASSERT_TRUE(client.connect());
    ASSERT_TRUE(frames([&] { return !client.isBusy(); }));
    ASSERT_TRUE(client.login());
    ASSERT_TRUE(frames([&] { return !client.isBusy(); }));
    ASSERT_TRUE(client.isLoggedIn());
    const std::weak_ptr<lobby::LobbyClient> first = steam::matchmaking();
    ASSERT_FALSE(first.expired());
    // The friend's lobby is known to the program's client before the directory holds answers.
    ASSERT_TRUE(frames([&] {
        const auto held = first.lock();
        return held && held->getFriendCount() > 0 &&
               held->getFriendGamePlayed(kOtherUser).has_value() &&
               held->getFriendGamePlayed(kOtherUser)->lobbyId != 0;
    }));

    directory_.setHeldForTesting(true);
    LobbyAttributes minimums{};
    LobbyAttributes maximums;
    maximums.fill(0xFFFFFFFFu);
    std::uint64_t job = 0;
    ASSERT_TRUE(
        client.searchLobbies(matchmake_test::kGameMode, minimums, maximums, true, false, job));
    ASSERT_TRUE(frames([&] { return client.pendingLobbyData() > 0; }));
    ASSERT_NO_FATAL_FAILURE(stopDirectory(first));
    EXPECT_EQ(steam::matchmaking(), nullptr);
    // The failed data calls end the wait; the search reads its client and publishes.
    ASSERT_TRUE(frames([&] { return client.isJobDone(job); }));
    EXPECT_TRUE(net_test::waitFor([&] { return first.expired(); }))
        << "once the search returned, nothing holds the replaced client";
}
}  // namespace directory_loss_test
