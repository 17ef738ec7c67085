// Players of one lobby for the peer session tests: each a client of a lobby directory that runs
// in the test process, a transport on one in-memory network, and a session that the test steps
// itself on the network's virtual clock. Member changes and session requests reach each session
// from its own player's queues, as the Steam stand-in's callbacks would bring them.
#pragma once

#include "game/online/peer/net_control_packet.h"
#include "game/online/peer/net_session.h"
#include "game/online/peer/peer_session.h"
#include "platform/lobby_client.h"
#include "platform/lobby_directory.h"
#include "platform/net/lobby_membership.h"
#include "platform/net/memory_transport.h"
#include "platform/steam_api.h"
#include "platform/steam_callbacks.h"
#include "support/net_test_mesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace peer_session_test {
namespace lobby = platform::lobby;
namespace net = platform::net;

constexpr net::UserId kFirstUser = 5001;

struct Received {
    net::UserId sender;
    std::vector<std::uint8_t> bytes;
};

// What the session record would be handed.
struct Recorder : LNetMessageHandler {
    std::vector<Received> got;
    void onP2PMessage(net::UserId sender, std::span<const std::uint8_t> message) override {
        got.push_back({sender, {message.begin(), message.end()}});
    }
};

struct Player {
    net::UserId id = 0;
    lobby::LobbyCallbackQueue queue;
    std::unique_ptr<lobby::LobbyClient> client;
    std::unique_ptr<net::LobbyMembership> members;
    std::unique_ptr<net::MemoryTransport> transport;
    std::unique_ptr<LPeerSession> session;
    std::vector<net::UserId> requests;  // raised by the transport, not yet handed on
    std::vector<lobby::LobbyChatUpdate> changes;
    std::vector<std::pair<net::UserId, LNetPeerEvent>> news;
    Recorder messages;
    bool receiving = true;       // the test steps this player's receiver
    bool forwardChanges = true;  // member changes reach the session
    // Member changes and session requests go through the Steam stand-in's callback queue, as
    // in the program.
    bool steamWired = false;
};

class PeerSessionFixture : public ::testing::Test {
protected:
    void SetUp() override { net_test::loopbackOnly(); }
    void TearDown() override {
        for (auto& p : players_) p->session.reset();
    }

    // Signs on a player; the first one creates the lobby and starts the host's session.
    Player& addPlayer(bool steamWired = false) {
        auto p = std::make_unique<Player>();
        p->id = kFirstUser + players_.size();
        p->steamWired = steamWired;
        lobby::LobbyClient::Options o;
        o.userId = p->id;
        o.persona = "Peer-" + std::to_string(p->id);
        o.appId = 1130520;
        o.peerPort = static_cast<std::uint16_t>(30000 + p->id % 1000);
        o.clock = [this] { return network_.nowMs(); };
        o.sink = p->queue.sink();
        if (steamWired) {
            o.sink = [](int id, std::shared_ptr<const void> record) {
                platform::steam::postCallback(id, std::move(record));
            };
        }
        p->client = lobby::LobbyClient::inProcess(directory_, o);
        EXPECT_TRUE(p->client);
        p->members = std::make_unique<net::LobbyMembership>(*p->client);
        players_.push_back(std::move(p));
        return *players_.back();
    }

    // Creates the lobby (player 0) or joins it, then opens the player's transport and session.
    bool enterLobby(Player& p) {
        // The directory runs in this process: the client is in the lobby once the call returns.
        if (lobby_ == 0) {
            p.client->createLobby(lobby::LobbyType::Public, 4);
            lobby_ = p.client->currentLobby();
        } else {
            p.client->joinLobby(lobby_);
        }
        if (lobby_ == 0 || p.client->currentLobby() != lobby_) return false;
        auto self = net::lobbyIdentity(*p.client, lobby_);
        if (!self) return false;
        net::SessionRequestHandler onRequest = [&p](net::UserId from) {
            p.requests.push_back(from);
        };
        if (p.steamWired) onRequest = net::postSessionRequestCallback();
        p.transport =
            std::make_unique<net::MemoryTransport>(network_, *self, *p.members, onRequest);
        LPeerSession::Options so;
        so.transport = p.transport.get();
        so.lobbies = p.client.get();
        so.ownId = p.id;
        so.clockMs = [this] { return network_.nowMs(); };
        so.ownThreads = false;
        so.steamCallbacks = p.steamWired;
        p.session = std::make_unique<LPeerSession>(so);
        p.session->setPeerHandler(
            [&p](net::UserId who, LNetPeerEvent e) { p.news.emplace_back(who, e); });
        p.session->setMessageHandler(&p.messages);
        return true;
    }

    // The host: signed on, in its new lobby, its session started.
    Player& startHost() {
        Player& host = addPlayer();
        EXPECT_TRUE(enterLobby(host));
        EXPECT_TRUE(host.session->startHostSession(lobby_));
        return host;
    }

    // A guest in the lobby, its connect begun.
    Player& joinGuest(std::shared_ptr<LNetCallContext> request = nullptr) {
        Player& guest = addPlayer();
        EXPECT_TRUE(enterLobby(guest));
        pump(0);  // the others hear of the new member first
        requests_.push_back(request ? request : std::make_shared<LNetCallContext>(5000));
        guest.session->joinGuestSession(requests_.back(), lobby_);
        return guest;
    }

    // A guest connected to the host it joined, its session committed.
    Player& establishedGuest() {
        startHost();
        Player& guest = joinGuest();
        pump(20);
        EXPECT_TRUE(guest.session->commitSession(false));
        pump(5);
        return guest;
    }

    // A guest whose connect waits on a host that reads nothing.
    Player& silentHostsGuest(std::shared_ptr<LNetCallContext> request) {
        startHost().receiving = false;
        return joinGuest(std::move(request));
    }

    // Runs the network's clock for ms, handing each player what arrived at every ms.
    void pump(int ms) {
        for (int step = 0; step <= ms; ++step) {
            if (step > 0) network_.advance(1);
            if (steamStarted_) platform::steam::runCallbacks();
            for (auto& p : players_) serve(*p);
        }
    }

    void serve(Player& p) {
        if (!p.session) return;
        p.queue.runCallbacks([&](int id, const void* r) {
            if (id == lobby::LobbyChatUpdate::kCallbackId) {
                p.changes.push_back(*static_cast<const lobby::LobbyChatUpdate*>(r));
            }
        });
        if (p.forwardChanges) {
            for (const auto& change : p.changes) p.session->onLobbyChatUpdate(change);
            p.changes.clear();
        }
        auto requests = std::move(p.requests);
        p.requests.clear();
        for (net::UserId from : requests) p.session->onSessionRequest(from);
        if (p.receiving) {
            for (int n = 0; n < 1000 && p.session->receiveStep(); ++n) {
            }
        }
    }

    // Sends a control packet straight through a player's transport, as a peer's own code would.
    static bool sendControl(Player& from, net::UserId to, LNetControlKind kind,
                            std::uint16_t round = 0, std::uint64_t sentMs = 0) {
        const auto bytes = writeControlPacket(controlPacket(kind, round, sentMs));
        return from.transport->send(to, bytes.data(), bytes.size(), net::SendType::Reliable, 0);
    }

    static const LNetPeer* peerOf(const Player& p, net::UserId id) {
        static thread_local LNetPeer found;
        for (const LNetPeer& peer : p.session->peers()) {
            if (peer.id == id) return &(found = peer);
        }
        return nullptr;
    }

    Player& player(int index) { return *players_[index]; }

    lobby::Directory directory_{lobby::Directory::Options{}};
    net::MemoryNetwork network_;
    std::vector<std::unique_ptr<Player>> players_;
    std::vector<std::shared_ptr<LNetCallContext>> requests_;
    std::uint64_t lobby_ = 0;
    bool steamStarted_ = false;  // a test that started the Steam stand-in sets it
};
}  // namespace peer_session_test
