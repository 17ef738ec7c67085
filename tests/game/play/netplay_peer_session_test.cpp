// The program's peer session: its matchmaking client, signed on to a lobby directory served on
// 127.0.0.1, creates a lobby, and the program's wiring opens the ENet transport for it on the
// port the client advertised; the session scenes start the host's session over it, a guest of
// the directory joins that session and each side lists the other. Leaving the lobby closes it.
// One program wiring per process (its scenes and its matchmaking client are the process's), so
// the guest is a second matchmaking client with a peer session of its own.
#include <gtest/gtest.h>

#include "game/app/app_services.h"
#include "game/app/game_app.h"
#include "game/app/game_save_service.h"
#include "game/app/net_online_session.h"
#include "game/netplay/netplay.h"
#include "game/online/lobby/matchmake_client.h"
#include "game/online/peer/net_session.h"
#include "game/online/peer/peer_session.h"
#include "game/online/scenes/net_scene.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_scene_mailbox.h"
#include "game/play/app_peer_session.h"
#include "game/play/netplay_wiring.h"
#include "game/play/stage_app_hosts.h"
#include "game/save/play_state.h"
#include "platform/lobby_server.h"
#include "platform/net/enet_transport.h"
#include "platform/net/lobby_membership.h"
#include "platform/net/loopback_guard.h"
#include "platform/steam_matchmaking.h"
#include "support/matchmake_players.h"
#include "support/net_test_mesh.h"
#include "support/net_wait.h"
#include "support/steam_stand_in_fixture.h"
#include "tests/game/play/program_netplay_fixture.h"

#include <algorithm>

namespace netplay_peer_session_test {
using namespace matchmake_test;
namespace net = platform::net;
namespace steam = platform::steam;

constexpr std::uint64_t kProgramUser = 0x1100077;
constexpr std::uint64_t kOtherUser = 0x1100078;

bool lists(const LPeerSession& session, net::UserId user) {
    const std::vector<LNetPeer> peers = session.peers();
    return std::any_of(peers.begin(), peers.end(), [&](const LNetPeer& p) { return p.id == user; });
}

// Another player of the directory: its own matchmaking client and a peer session on the port it
// advertised.
struct Other {
    LobbyPlayer player;
    std::uint16_t port = net_test::freeUdpPort();
    std::unique_ptr<net::LobbyMembership> members;
    std::unique_ptr<net::EnetTransport> transport;
    std::atomic<LPeerSession*> seen{nullptr};  // for the transport's thread
    std::unique_ptr<LPeerSession> session;

    net::UserId id = kOtherUser;

    bool signOn(std::uint16_t directoryPort) {
        lobby::LobbyClient::Options o = player.options(id);
        o.peerPort = port;
        player.lobbies = lobby::LobbyClient::overTcp("127.0.0.1", directoryPort, std::move(o));
        if (!player.lobbies) return false;
        player.signOn();
        return player.client && player.client->isLoggedIn();
    }
    bool open(std::uint64_t lobbyId) {
        const auto self = net::lobbyIdentity(*player.lobbies, lobbyId);
        if (!self) return false;
        members = std::make_unique<net::LobbyMembership>(*player.lobbies);
        std::string error;
        transport = net::EnetTransport::open(
            *self, *members, "127.0.0.1", port,
            [this](net::UserId from) {
                if (LPeerSession* s = seen.load()) s->onSessionRequest(from);
            },
            {}, &error);
        if (!transport) return false;
        LPeerSession::Options o;
        o.transport = transport.get();
        o.lobbies = player.lobbies.get();
        o.ownId = id;
        o.steamCallbacks = false;
        session = std::make_unique<LPeerSession>(o);
        seen.store(session.get());
        return true;
    }
    // The player's callbacks, with its lobby's member changes handed to its session.
    void runCallbacks() {
        player.lobbies->pump();
        player.queue.runCallbacks([this](int callback, const void* record) {
            if (player.handler) player.handler(callback, record);
            if (callback == lobby::LobbyChatUpdate::kCallbackId && session) {
                session->onLobbyChatUpdate(*static_cast<const lobby::LobbyChatUpdate*>(record));
            }
        });
    }
    ~Other() {
        seen.store(nullptr);
        if (session) session->shutdown();
        session.reset();
        transport.reset();
    }
};

class NetplayHelpersPeerSession : public ProgramNetplayTest<SteamStandInTest> {
protected:
    void SetUp() override {
        server_ = lobby::DirectoryServer::start(directory_, {lobby::kLoopback, 0});
        ASSERT_TRUE(server_);
        ::setenv("AMBRELLE_LOBBY", ("127.0.0.1:" + std::to_string(server_->port())).c_str(), 1);
        ::setenv(net::kLoopbackOnlyVariable, "1", 1);
        SteamStandInTest::SetUp();
        steam::setUserForTesting(kProgramUser, "Rin");
        ASSERT_NO_FATAL_FAILURE(installNetplay());
    }
    void TearDown() override {
        uninstallNetplay();
        SteamStandInTest::TearDown();
        ::unsetenv("AMBRELLE_LOBBY");
        if (server_) server_->stop();
    }

    // The program's client, signed on through the started network play.
    MatchmakeClient* signOn() {
        if (!netplay_.helpers().startNetPlay()) return nullptr;
        MatchmakeClient* client = matchmakeClient();
        if (!client || !frames([&] { return !client->isBusy(); })) return nullptr;
        if (!client->isLoggedIn()) {
            client->connect();
            if (!frames([&] { return !client->isBusy(); }) || !client->login()) return nullptr;
            frames([&] { return !client->isBusy(); });
        }
        return client->isLoggedIn() ? client : nullptr;
    }

    // The host's room opened through its client and made joinable; lobbyId is its lobby.
    void openRoom(MatchmakeClient& host, std::uint64_t& lobbyId) {
        NetRoomEntry entry;
        entry.kind = kRoomKind;
        std::uint64_t job = 0;
        ASSERT_TRUE(host.createLobby(kGameMode, 2, u"Rin", {2, 0xFFFFFFFFu, 3, 0, 0, 1, kVersion},
                                     writeRoomApplicationData(entry), false, job));
        ASSERT_TRUE(frames([&] { return host.isJobDone(job); }));
        ASSERT_EQ(host.jobResult(job), 0);
        lobbyId = host.getLobbyId();
        ASSERT_NE(lobbyId, 0u);
        steam::matchmaking()->setLobbyJoinable(lobbyId, true);
    }

    // Polls with the program's frame callbacks run before each look, up to the event bound.
    static bool frames(const std::function<bool()>& done) {
        return net_test::waitFor([&] {
            steam::runCallbacks();
            return done();
        });
    }

    lobby::Directory directory_{lobby::Directory::Options{}};
    std::unique_ptr<lobby::DirectoryServer> server_;
};

// The host's session opens in the lobby its client created, on the port its client advertised,
// and is the one the creating scene starts; the guest's connect is answered by it, each lists
// the other, and once the host left the lobby the wiring closes its session.
TEST_F(NetplayHelpersPeerSession, TheProgramsSessionOpensInItsLobbyAndMeetsAGuest) {
    LNetplayWiring wiring(app_, online_, netplay_);
    LAppPeerSession& peer = *wiring.peerSession();
    ASSERT_NE(peer.port(), 0) << "a free UDP port is advertised";
    MatchmakeClient* host = signOn();
    ASSERT_NE(host, nullptr) << "the started service signs the program's client on";
    peer.follow();
    EXPECT_EQ(peer.session(), nullptr) << "no lobby, no session";

    std::uint64_t lobbyId = 0;
    ASSERT_NO_FATAL_FAILURE(openRoom(*host, lobbyId));

    // The creating scene asks the host for the session and starts it as the lobby's host.
    NetScene* creating = findNetScene(NetSceneId::kSessionCreating);
    ASSERT_NE(creating, nullptr);
    creating->enter();
    ASSERT_NE(peer.session(), nullptr);
    EXPECT_EQ(peer.lobby(), lobbyId);
    EXPECT_EQ(peer.session()->role(), LNetSessionRole::Host);
    EXPECT_EQ(onlinePlay_.session().role(), LNetSessionRole::Host)
        << "the program's one session answers for the open one";

    Other guest;
    ASSERT_TRUE(guest.signOn(server_->port()));
    ASSERT_TRUE(net_test::waitFor([&] { return guest.player.join(lobbyId) == 0; }))
        << "the host's writes and this join travel on two connections: join until admitted";
    ASSERT_TRUE(guest.open(lobbyId));
    auto request = std::make_shared<LNetCallContext>(net_test::kEventBound.count() * 1000);
    ASSERT_TRUE(guest.session->joinGuestSession(request, lobbyId));
    ASSERT_TRUE(frames([&] {
        guest.runCallbacks();
        return request->state() != LNetCallState::Pending;
    }));
    EXPECT_EQ(request->state(), LNetCallState::Succeeded);
    EXPECT_TRUE(lists(*guest.session, kProgramUser));
    ASSERT_TRUE(frames([&] { return lists(*peer.session(), kOtherUser); }))
        << "the host's session hears of the guest through the frame's callbacks";

    ASSERT_TRUE(host->leaveLobbyAsOwner());
    ASSERT_TRUE(frames([&] {
        peer.follow();
        return peer.session() == nullptr;
    }));
    EXPECT_EQ(onlinePlay_.session().role(), LNetSessionRole::None);
    netplay_.helpers().endNetPlay();
}

// The program as the guest: its client joins the other player's lobby, the joining scene asks
// the host for the session, which opens in that lobby, and its connect to the lobby's host
// succeeds with each side listing the other.
TEST_F(NetplayHelpersPeerSession, TheProgramsSessionJoinsAnotherPlayersLobby) {
    LNetplayWiring wiring(app_, online_, netplay_);
    LAppPeerSession& peer = *wiring.peerSession();
    MatchmakeClient* client = signOn();
    ASSERT_NE(client, nullptr);

    Other host;
    host.id = kOtherUser + 1;
    ASSERT_TRUE(host.signOn(server_->port()));
    const std::uint64_t lobbyId = host.player.host(RoomSpec{});
    ASSERT_NE(lobbyId, 0u);
    ASSERT_TRUE(host.open(lobbyId));
    ASSERT_TRUE(host.session->startHostSession(lobbyId));

    // The other player's writes and this join travel on two connections: join until admitted.
    ASSERT_TRUE(net_test::waitFor([&] {
        std::uint64_t job = 0;
        return client->joinLobby(lobbyId, job) && frames([&] { return client->isJobDone(job); }) &&
               client->jobResult(job) == 0;
    }));

    NetScene* joining = findNetScene(NetSceneId::kSessionJoining);
    ASSERT_NE(joining, nullptr);
    joining->enter();
    ASSERT_NE(peer.session(), nullptr);
    EXPECT_EQ(peer.lobby(), lobbyId);
    EXPECT_EQ(peer.session()->role(), LNetSessionRole::Guest);
    // The join is timed on the session's clock and polled on the scene's: one clock, so a join
    // just sent is waited for, not failed as one pending for ever.
    EXPECT_EQ(joining->update(), joining) << "the join still waits for the host's answer";
    ASSERT_TRUE(frames([&] {
        host.runCallbacks();
        return lists(*host.session, kProgramUser) && peer.session()->pendingReplies() == 0;
    }));
    EXPECT_TRUE(lists(*peer.session(), host.id));
    EXPECT_EQ(peer.session()->hostId(), host.id);
    netplay_.helpers().endNetPlay();
}

// The program's session while its directory goes: a game under way plays on over the peers' own
// links, so the session stays open over the client it opened with, though the directory stopped
// and the program's next matchmaking call found none; once the game's session exit is done the
// session closes and lets that client go.
class DirectoryLossProgramSession : public NetplayHelpersPeerSession {};

TEST_F(DirectoryLossProgramSession, AGameUnderWayKeepsItsSessionAndItsClientUntilItsExit) {
    LNetplayWiring wiring(app_, online_, netplay_);
    LAppPeerSession& peer = *wiring.peerSession();
    MatchmakeClient* host = signOn();
    ASSERT_NE(host, nullptr);
    std::uint64_t lobbyId = 0;
    ASSERT_NO_FATAL_FAILURE(openRoom(*host, lobbyId));
    NetScene* creating = findNetScene(NetSceneId::kSessionCreating);
    ASSERT_NE(creating, nullptr);
    creating->enter();
    LPeerSession* session = peer.session();
    ASSERT_NE(session, nullptr);

    Other guest;
    ASSERT_TRUE(guest.signOn(server_->port()));
    ASSERT_TRUE(net_test::waitFor([&] { return guest.player.join(lobbyId) == 0; }));
    ASSERT_TRUE(guest.open(lobbyId));
    auto request = std::make_shared<LNetCallContext>(net_test::kEventBound.count() * 1000);
    ASSERT_TRUE(guest.session->joinGuestSession(request, lobbyId));
    ASSERT_TRUE(frames([&] {
        guest.runCallbacks();
        return request->state() != LNetCallState::Pending && lists(*session, kOtherUser);
    }));
    ASSERT_EQ(request->state(), LNetCallState::Succeeded);

    NetSceneMailbox* mailbox = netplay_.helpers().mailbox();
    ASSERT_NE(mailbox, nullptr);
    mailbox->setStatus(net_status::kPlayingSynced);
    const std::weak_ptr<lobby::LobbyClient> first = steam::matchmaking();
    server_->stop();
    ASSERT_TRUE(frames([&] {
        const auto client = first.lock();
        return client && !client->connected();
    }));
    EXPECT_EQ(steam::matchmaking(), nullptr) << "the broken client is replaced, here by none";
    for (int frame = 0; frame < 10; ++frame) {
        steam::runCallbacks();
        peer.follow();
    }
    EXPECT_EQ(peer.session(), session) << "the game's session goes on";
    EXPECT_FALSE(first.expired()) << "over the client it opened with";
    const std::vector<std::uint8_t> word{1, 2, 3, 4};
    EXPECT_TRUE(session->sendReliable(kOtherUser, word)) << "to the endpoint it knew";

    mailbox->setStatus(net_status::kLeftLobby);
    ASSERT_TRUE(frames([&] {
        peer.follow();
        return peer.session() == nullptr;
    }));
    EXPECT_TRUE(first.expired()) << "the closed session let the replaced client go";
    netplay_.helpers().endNetPlay();
}
}  // namespace netplay_peer_session_test
