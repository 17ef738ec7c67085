// The lock-step on one machine: the input latency it adds (in steps, between reading a pad and
// applying it: the delay of 8 plus any stall) over 10,000 steps of two machines on the
// in-memory network, and the cost of one step's lock-step work (the frame advance, building and
// sending the input message, the peer's receive handling) as a fraction of a 16.67 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/input/net_input.h"
#include "game/online/session/net_play_session_data.h"

namespace lock_step_bench {
constexpr std::uint64_t kIds[2] = {3001, 3002};
constexpr double kFrameSeconds = 1.0 / 60.0;

class PadGame : public LNetGameHost {
public:
    // The pad's word at the next fixed step.
    std::uint32_t padWord() { return ++polls_ % 5 == 0 ? KEY_A : 0; }
    bool sharedInputFlag() const override { return false; }
    std::uint32_t randomState() const override { return 99; }
    void seedRandom(std::uint32_t) override {}
    std::uint32_t drawRandom() override { return 99; }
    std::uint32_t engineRandomState() const override { return 99; }
    std::uint64_t stateHash() const override { return polls_; }
    void showBusyIndicator(bool) override {}
    RInput* portInput(int) override { return nullptr; }

private:
    std::uint32_t polls_ = 0;
};

class Running : public LNetManagerControl {
public:
    bool start() override { return true; }
    void stop(bool) override {}
    bool running() const override { return true; }
    int serviceMode() const override { return 2; }
};

class InLobby : public LNetLobbyState {
public:
    std::uint64_t clientLobbyId() const override { return 1; }
    bool lobbyFlag() const override { return true; }
};

// Hands every message straight to the other machine's receive path.
class DirectLink : public LNetPeerLink {
public:
    DirectLink(std::uint64_t self, NetPlaySessionData*& other) : self_(self), other_(other) {}
    bool sendReliable(std::uint64_t, std::span<const std::uint8_t> m) override { return pass(m); }
    bool broadcastReliable(std::span<const std::uint8_t> m) override { return pass(m); }
    bool broadcastUnreliable(std::span<const std::uint8_t> m) override { return pass(m); }

private:
    bool pass(std::span<const std::uint8_t> m) {
        other_->onP2PMessage(self_, m);
        return true;
    }
    std::uint64_t self_;
    NetPlaySessionData*& other_;
};

struct Machine {
    PadGame game;
    Running manager;
    InLobby lobby;
    NetSceneMailbox mailbox;
    std::unique_ptr<NetPlaySessionData> session;
};

struct Pair {
    // The receivers' clock: 16 ms a step, as the game's fixed step.
    std::uint64_t nowMs = 0;
    std::array<Machine, 2> machines;
    std::array<NetPlaySessionData*, 2> sessions{};
    std::unique_ptr<DirectLink> links[2];

    Pair() {
        for (int i = 0; i < 2; ++i) {
            Machine& m = machines[i];
            m.session = std::make_unique<NetPlaySessionData>(NetSessionServices{
                m.mailbox, m.manager, m.lobby, m.game, [this] { return nowMs; }});
            sessions[i] = m.session.get();
        }
        for (int i = 0; i < 2; ++i) {
            NetPlaySessionData& s = *sessions[i];
            s.start(0, 7);
            s.room().setRole(i == 0 ? NetRoom::kHost : NetRoom::kGuest);
            s.room().setOwnId(kIds[i]);
            s.room().setHostId(kIds[0]);
            s.room().setPhase(1);
            for (std::uint64_t id : kIds) s.room().addMember(id, nullptr);
            s.room().setPhase(5);
            links[i] = std::make_unique<DirectLink>(kIds[i], sessions[1 - i]);
            s.setPeerLink(links[i].get());
        }
        for (NetPlaySessionData* s : sessions) s->setInGame(true, false);
    }
    // One fixed step and one scene tick on both machines; whether machine 0's step ran.
    bool step() {
        nowMs += 16;
        const bool ran = sessions[0]->advanceFrame(machines[0].game.padWord());
        sessions[1]->advanceFrame(machines[1].game.padWord());
        for (NetPlaySessionData* s : sessions) s->tickInput();
        return ran;
    }
};

void BM_AddedLatency(benchmark::State& state) {
    constexpr int kSteps = 10000;
    std::vector<double> latencies;
    for (auto _ : state) {
        Pair pair;
        NetLockStep& lockStep = pair.sessions[0]->lockStep();
        std::vector<int> queuedAt;
        for (int s = 0; s < kSteps; ++s) {
            const bool filling = pair.sessions[0]->status().startFill;
            const std::uint32_t before = lockStep.frame();
            const bool ran = pair.step();
            if (lockStep.frame() > before) queuedAt.resize(lockStep.frame(), s);
            if (!ran || filling) continue;
            const std::uint32_t applied = before - NetLockStep::kInputDelay;
            if (applied < queuedAt.size() && applied >= NetLockStep::kStartFrames) {
                latencies.push_back(double(s - queuedAt[applied]));
            }
        }
    }
    std::sort(latencies.begin(), latencies.end());
    double sum = 0;
    for (double l : latencies) sum += l;
    state.counters["mean_frames"] = latencies.empty() ? 0 : sum / double(latencies.size());
    state.counters["p99_frames"] =
        latencies.empty() ? 0 : latencies[std::size_t(double(latencies.size() - 1) * 0.99)];
}

void BM_StepCost(benchmark::State& state) {
    Pair pair;
    for (int s = 0; s < 100; ++s) pair.step();
    for (auto _ : state) {
        if (!pair.sessions[0]->status().inGame) state.SkipWithError("the game stopped");
        pair.step();
    }
    // An iteration is two machines' work: one machine's share of a step against one drawn
    // frame (elapsed / (iterations x 2 x frame)).
    state.counters["frame_fraction"] =
        benchmark::Counter(2 * kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}
}  // namespace lock_step_bench

BENCHMARK(lock_step_bench::BM_AddedLatency)->Name("LockStep/AddedLatency")->Iterations(1);
BENCHMARK(lock_step_bench::BM_StepCost)->Name("LockStep/StepCost");
