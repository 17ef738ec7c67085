// Two to four session records in one process, over the in-memory peer network on its virtual
// clock, each with a tiny world that steps from the four slots' devices: the lock-step's tests
// run them a fixed number of steps and compare what every machine applied.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/input/net_input.h"
#include "game/online/net_play_session_data.h"
#include "platform/net/memory_transport.h"
#include "support/net_test_mesh.h"

namespace net_session_test {
namespace net = platform::net;

// One step every 16 virtual ms.
inline constexpr std::uint64_t kStepMs = 16;

class FakeManager : public LNetManagerControl {
public:
    bool start() override { return running_ = true; }
    void stop(bool) override { running_ = false; }
    bool running() const override { return running_; }
    int serviceMode() const override { return 2; }

private:
    bool running_ = false;
};

class FakeLobby : public LNetLobbyState {
public:
    std::uint64_t clientLobbyId() const override { return net_test::kLobby; }
    bool lobbyFlag() const override { return true; }
};

// The game side of one machine: scripted local keys, a counting random state, the world hash
// and the busy indicator's history.
class FakeGame : public LNetGameHost {
public:
    explicit FakeGame(int peer) : peer_(peer) { port0_ = RRef<RNetInput>(new RNetInput); }
    std::uint32_t localKeys() override { return keys ? keys(peer_, ++polls_) : 0; }
    bool sharedInputFlag() const override { return false; }
    std::uint32_t randomState() const override { return random_; }
    void seedRandom(std::uint32_t state) override { random_ = state; }
    std::uint32_t drawRandom() override { return random_ = random_ * 1664525u + 1013904223u; }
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

// The link the session sends through: the in-memory transport, to every other member.
class MemoryPeerLink : public LNetPeerLink {
public:
    MemoryPeerLink(net::MemoryTransport& transport, std::vector<net::UserId> others)
        : transport_(transport), others_(std::move(others)) {}
    bool sendReliable(net::UserId to, std::span<const std::uint8_t> m) override {
        return transport_.send(to, m.data(), m.size(), net::SendType::Reliable, 0);
    }
    bool broadcastReliable(std::span<const std::uint8_t> m) override {
        return sendAll(m, net::SendType::Reliable);
    }
    bool broadcastUnreliable(std::span<const std::uint8_t> m) override {
        return sendAll(m, net::SendType::Unreliable);
    }

private:
    bool sendAll(std::span<const std::uint8_t> m, net::SendType type) {
        for (net::UserId to : others_) transport_.send(to, m.data(), m.size(), type, 0);
        return true;
    }
    net::MemoryTransport& transport_;
    std::vector<net::UserId> others_;
};

struct Machine {
    Machine(net::MemoryNetwork& network, net::StaticMembership& members, int index, int count,
            net::FaultSettings faults);
    // Whether the world stepped.
    bool step();
    void receive();

    int index;
    FakeGame game;
    FakeManager manager;
    FakeLobby lobby;
    NetSceneMailbox mailbox;
    std::unique_ptr<net::MemoryTransport> transport;
    std::unique_ptr<MemoryPeerLink> link;
    std::unique_ptr<NetPlaySessionData> session;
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
    // Every machine joins one room (machine 0 hosts) and the game starts.
    void startGame();
    // One fixed step on every machine, the scene ticks, 16 virtual ms, then the receivers.
    void step();
    void run(int steps) {
        for (int i = 0; i < steps; ++i) step();
    }
    Machine& machine(int i) { return *machines_[i]; }
    NetPlaySessionData& session(int i) { return *machines_[i]->session; }
    int count() const { return int(machines_.size()); }
    net::MemoryNetwork& network() { return network_; }
    // The longest run of world steps every machine shares, compared step by step.
    void expectSameSteps(const std::vector<int>& machines);

private:
    net::MemoryNetwork network_;
    net::StaticMembership members_;
    std::vector<std::unique_ptr<Machine>> machines_;
};

// Scripted pads: each peer presses its own pattern of buttons and directions.
std::uint32_t scriptedKeys(int peer, std::uint32_t poll);
}  // namespace net_session_test
