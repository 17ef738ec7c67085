// The peer session layer on its own threads over ENet on 127.0.0.1: the receiver and the
// pinger run beside the test's thread, which only starts, waits for what they report and ends.
#include "game/online/peer/peer_session.h"

#include "platform/lobby_client.h"
#include "platform/lobby_directory.h"
#include "platform/net/enet_transport.h"
#include "platform/net/lobby_membership.h"
#include "support/net_test_mesh.h"
#include "support/net_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace peer_session_threads {
namespace lobby = platform::lobby;
namespace net = platform::net;

// Two players share one in-process lobby directory, and each has its own lobby client, transport
// and session. A fixture signs both on, and the test takes them from lobby to connection, pings,
// messages and closing. Handlers called by the sessions store messages, connected peers and ping
// reports under mutexes, and the test's thread polls those stores. The order matters: a side signs
// on, enters the lobby and opens its transport and session before hosting or joining, and closing
// takes this down in reverse.
struct Inbox : LNetMessageHandler {
    std::mutex lock;
    std::vector<std::pair<net::UserId, std::vector<std::uint8_t>>> got;
    // The span does not own its bytes, so they are copied to stay readable after the call returns.
    void onP2PMessage(net::UserId sender, std::span<const std::uint8_t> message) override {
        std::lock_guard guard(lock);
        got.emplace_back(sender, std::vector<std::uint8_t>(message.begin(), message.end()));
    }
    std::size_t size() {
        std::lock_guard guard(lock);
        return got.size();
    }
};

struct Side {
    net::UserId id = 0;
    // One number serves twice: signOn gives it to the lobby client as peerPort and open binds the
    // transport to it, so the two must agree.
    std::uint16_t port = net_test::freeUdpPort();
    lobby::LobbyCallbackQueue queue;
    std::unique_ptr<lobby::LobbyClient> client;
    std::unique_ptr<net::LobbyMembership> members;
    std::unique_ptr<net::EnetTransport> transport;
    std::atomic<LPeerSession*> sessionSeen{nullptr};  // for the transport's thread
    std::unique_ptr<LPeerSession> session;
    Inbox inbox;
    std::mutex newsLock;
    std::vector<net::UserId> connected;

    // Needs signOn first, since it dereferences client and members. Returns false when the lobby
    // gives no identity or the transport does not open, and then no session exists.
    bool open(std::uint64_t lobbyId) {
        auto self = net::lobbyIdentity(*client, lobbyId);
        if (!self) return false;
        std::string error;
        // The session's options need the transport, so the transport opens first and its callback
        // finds the session through sessionSeen. Requests that come while that is null are
        // ignored. A single load makes the check and the call use the same pointer.
        auto onRequest = [this](net::UserId from) {
            if (LPeerSession* s = sessionSeen.load()) s->onSessionRequest(from);
        };
        transport =
            net::EnetTransport::open(*self, *members, "127.0.0.1", port, onRequest, {}, &error);
        if (!transport) return false;
        LPeerSession::Options o;
        o.transport = transport.get();
        o.lobbies = client.get();
        o.ownId = id;
        // Member changes come through runCallbacks below instead.
        o.steamCallbacks = false;
        session = std::make_unique<LPeerSession>(o);
        session->setMessageHandler(&inbox);
        session->setPeerHandler([this](net::UserId who, LNetPeerEvent e) {
            std::lock_guard guard(newsLock);
            if (e == LNetPeerEvent::Connected) connected.push_back(who);
        });
        // Published last, so a request reaches the session only once both handlers are set.
        sessionSeen.store(session.get());
        return true;
    }
    // Hands the member changes that arrived to the session, as the frame's callbacks would.
    void runCallbacks() {
        queue.runCallbacks([this](int id, const void* r) {
            // The id tells what r points to, so the cast is valid only after this check. Changes
            // handed over before open has made a session are passed by.
            if (id == lobby::LobbyChatUpdate::kCallbackId && session) {
                session->onLobbyChatUpdate(*static_cast<const lobby::LobbyChatUpdate*>(r));
            }
        });
    }
    bool heardOf(net::UserId who) {
        std::lock_guard guard(newsLock);
        return std::find(connected.begin(), connected.end(), who) != connected.end();
    }
    // The pointer is cleared first so that new requests find no session. The session object is
    // destroyed only after the transport's shutdown, for a callback may have loaded the pointer
    // just before. The reset also ends the session while inbox and connected, declared after it
    // and so destroyed earlier, still exist.
    void close() {
        sessionSeen.store(nullptr);
        if (session) session->shutdown();
        if (transport) transport->shutdown();
        session.reset();
    }
};
}  // namespace peer_session_threads

using namespace peer_session_threads;

class PeerSessionThreads : public ::testing::Test {
protected:
    void SetUp() override { net_test::loopbackOnly(); }
    void TearDown() override {
        guest_.close();
        host_.close();
    }
    void signOn(Side& side, net::UserId id) {
        side.id = id;
        lobby::LobbyClient::Options o;
        o.userId = id;
        o.persona = "Peer-" + std::to_string(id);
        o.appId = 1130520;
        o.peerPort = side.port;
        o.sink = side.queue.sink();
        side.client = lobby::LobbyClient::inProcess(directory_, o);
        ASSERT_TRUE(side.client);
        side.members = std::make_unique<net::LobbyMembership>(*side.client);
    }

    // Declared before the sides so that it is destroyed after the clients built on it.
    lobby::Directory directory_{lobby::Directory::Options{}};
    Side host_, guest_;
};

TEST_F(PeerSessionThreads, HostAndGuestConnectPingExchangeAndClose) {
    signOn(host_, 7001);
    signOn(guest_, 7002);
    host_.client->createLobby(lobby::LobbyType::Public, 4);
    const std::uint64_t lobbyId = host_.client->currentLobby();
    ASSERT_NE(lobbyId, 0u);
    ASSERT_TRUE(host_.open(lobbyId));
    ASSERT_TRUE(host_.session->startHostSession(lobbyId));
    guest_.client->joinLobby(lobbyId);
    ASSERT_TRUE(guest_.open(lobbyId));
    // The host's session learns of the guest's entry here, before the guest asks to join; nothing
    // else in the test runs this queue.
    host_.runCallbacks();
    auto request = std::make_shared<LNetCallContext>(20000);
    ASSERT_TRUE(guest_.session->joinGuestSession(request, lobbyId));
    // Pending ends on failure as well as success, so the next check tells which it was.
    ASSERT_TRUE(net_test::waitFor([&] { return request->state() != LNetCallState::Pending; }));
    ASSERT_EQ(request->state(), LNetCallState::Succeeded);
    ASSERT_TRUE(guest_.session->commitSession(false));
    ASSERT_TRUE(net_test::waitFor([&] { return host_.heardOf(guest_.id); }));
    ASSERT_TRUE(host_.session->commitSession(true));

    std::mutex reportLock;
    std::vector<LNetPingReport> reports;
    auto collect = [&](const LNetPingReport& r) {
        std::lock_guard guard(reportLock);
        reports.push_back(r);
    };
    auto reported = [&] {
        std::lock_guard guard(reportLock);
        return !reports.empty();
    };
    ASSERT_TRUE(host_.session->startPinger(collect));
    // The messages of the session record cross both ways while the pinger runs.
    const std::vector<std::uint8_t> state = {0x84, 0, 8, 0, 4, 0, 0x84, 7};
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(guest_.session->broadcastReliable(state));
        ASSERT_TRUE(host_.session->sendReliable(guest_.id, state));
    }
    // Pings are unreliable: ENet's throttle may drop one while the round trips vary on a loaded
    // machine, and a run missing a reply reports nothing until it is stopped. Another run
    // measures again, as the session's ping timer would.
    for (int run = 1; run < 4 && !net_test::waitFor(reported, std::chrono::seconds(15)); ++run) {
        host_.session->stopPinger();
        ASSERT_TRUE(host_.session->startPinger(collect));
    }
    ASSERT_TRUE(net_test::waitFor(reported));
    {
        std::lock_guard guard(reportLock);
        EXPECT_EQ(reports[0].peer, guest_.id);
        EXPECT_EQ(reports[0].lost, 0);
        EXPECT_GE(reports[0].meanMs, 0);
        EXPECT_TRUE(reports[0].last);
    }
    // The host is the guest's one peer, so 50 broadcasts must leave exactly 50 messages here, as
    // the 50 direct sends do at the guest.
    ASSERT_TRUE(net_test::waitFor([&] { return host_.inbox.size() == 50; }));
    ASSERT_TRUE(net_test::waitFor([&] { return guest_.inbox.size() == 50; }));
    {
        // Held for the whole walk over got; calling size() inside would lock the same
        // non-recursive mutex again.
        std::lock_guard guard(host_.inbox.lock);
        for (const auto& [sender, bytes] : host_.inbox.got) {
            EXPECT_EQ(sender, guest_.id);
            EXPECT_EQ(bytes, state);
        }
    }
    host_.session->stopPinger();
    guest_.session->enterGameReceive();
    host_.session->enterGameReceive();
    host_.session->close();
    // Only the host called close, so the guest can reach this state only by hearing of it from the
    // host.
    ASSERT_TRUE(net_test::waitFor([&] { return guest_.session->isClosing(); }));
    guest_.session->end();
    host_.session->end();
    EXPECT_FALSE(guest_.session->isRunning());
    EXPECT_FALSE(host_.session->isRunning());
}
