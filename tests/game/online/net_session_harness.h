// Two to four machines in one process, each a client of one lobby directory, a transport on the
// in-memory peer network and a peer session stepped on its virtual clock, wired to a session
// record with a tiny world that steps from the four slots' devices: the lock-step's tests run
// them a fixed number of steps and compare what every machine applied.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/input/net_input.h"
#include "game/online/peer/peer_session.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_session_wiring.h"
#include "platform/lobby_client.h"
#include "platform/lobby_directory.h"
#include "platform/net/lobby_membership.h"
#include "platform/net/memory_transport.h"
#include "support/net_session_fakes.h"
#include "support/net_test_mesh.h"

namespace net_session_test {
namespace net = platform::net;
namespace lobby = platform::lobby;

// One step every 16 virtual ms.
inline constexpr std::uint64_t kStepMs = 16;

using FakeManager = net_session_fakes::Manager;

class FakeLobby : public net_session_fakes::Lobby {
public:
    FakeLobby() : Lobby(net_test::kLobby) {}
};

// The game side of one machine: scripted local keys by frame, a counting random state, the world
// hash and the busy indicator's history.
class FakeGame : public LNetGameHost {
public:
    explicit FakeGame(int peer) : peer_(peer) { port0_ = RRef<RNetInput>(new RNetInput); }
    // The pad word this machine's player holds when the lock-step is to queue the frame: the
    // script's word of poll frame + 1.
    std::uint32_t padWord(std::uint32_t frame) {
        ++polls_;
        return keys ? keys(peer_, frame + 1) : 0;
    }
    bool sharedInputFlag() const override { return false; }
    std::uint32_t randomState() const override { return random_; }
    void seedRandom(std::uint32_t state) override { random_ = state; }
    std::uint32_t drawRandom() override { return random_ = random_ * 1664525u + 1013904223u; }
    std::uint32_t engineRandomState() const override { return random_; }
    std::uint64_t stateHash() const override { return hash; }
    void showBusyIndicator(bool shown) override { busy.push_back({shown, polls_}); }
    RInput* portInput(int port) override { return port == 0 ? port0_.get() : nullptr; }

    std::function<std::uint32_t(int peer, std::uint32_t poll)> keys;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::vector<std::pair<bool, std::uint32_t>> busy;

private:
    int peer_;
    std::uint32_t polls_ = 0;
    std::uint32_t random_ = 12345;
    RRef<RNetInput> port0_;
};

struct Machine {
    Machine(net::MemoryNetwork& network, lobby::Directory& directory, int index);
    ~Machine();
    // In the lobby (machine 0 creates it), the transport and the peer session open.
    bool enterLobby(net::MemoryNetwork& network, std::uint64_t& lobbyId, net::FaultSettings faults);
    // Whether the world stepped.
    bool step();
    // Member changes and session requests to the peer session, then every waiting packet.
    void receive();

    int index;
    FakeGame game;
    FakeManager manager;
    FakeLobby lobby;
    NetSceneMailbox mailbox;
    lobby::LobbyCallbackQueue queue;
    std::unique_ptr<lobby::LobbyClient> client;
    std::unique_ptr<net::LobbyMembership> members;
    std::unique_ptr<net::MemoryTransport> transport;
    std::unique_ptr<LPeerSession> peer;
    std::unique_ptr<NetPlaySessionData> session;
    std::unique_ptr<LNetSessionWiring> wiring;
    std::vector<net::UserId> requests;  // raised by the transport, not yet handed on
    std::vector<lobby::LobbyChatUpdate> changes;
    bool forwardChanges = true;  // member changes reach the peer session
    // Per world step: the applied frame's four device words, and the world hash after it.
    std::vector<std::array<std::uint32_t, 4>> applied;
    std::vector<std::uint64_t> hashes;
    std::vector<std::uint32_t> appliedFrames;
    // Local word queued by frame (for the own-input delay check).
    bool paused = false;
};

class Mesh {
public:
    explicit Mesh(int count, net::FaultSettings faults = {});
    // Every machine enters the lobby and its peer session connects (machine 0 hosts); false
    // when a connect did not succeed.
    bool connect();
    // Connected, every machine joins one room and the game starts.
    void startGame();
    // The network's clock runs ms, every machine receiving at each ms.
    void pump(int ms);
    // One fixed step on every machine, the scene ticks, 16 virtual ms, then the receivers.
    void step();
    void run(int steps) {
        for (int i = 0; i < steps; ++i) step();
    }
    Machine& machine(int i) { return *machines_[i]; }
    NetPlaySessionData& session(int i) { return *machines_[i]->session; }
    int count() const { return int(machines_.size()); }
    net::MemoryNetwork& network() { return network_; }
    std::uint64_t lobbyId() const { return lobby_; }
    // While a guest connects, the host hears of its entry only this many ms after the guest's
    // hello went out (0: at once).
    int holdEntriesMs = 0;
    // The longest run of world steps every machine shares, compared step by step.
    void expectSameSteps(const std::vector<int>& machines);

private:
    lobby::Directory directory_{lobby::Directory::Options{}};
    net::MemoryNetwork network_;
    net::FaultSettings faults_;
    std::uint64_t lobby_ = 0;
    bool connected_ = false;
    std::vector<std::unique_ptr<Machine>> machines_;
};

// Scripted pads: each peer presses its own pattern of buttons and directions.
std::uint32_t scriptedKeys(int peer, std::uint32_t poll);
}  // namespace net_session_test
