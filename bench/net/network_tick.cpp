// The per-frame cost of online play's scene machine: the network manager's update of the
// current scene (with the tick the frame's first update runs) and the tick thread's passes that
// fall into one frame at the 5 ms pace (four), as a fraction of a 60 Hz frame. The sample
// stage's fixed step, the work every frame does anyway, is the baseline in the same run. The
// tick passes run on this thread over a clock that only counts, so no sleep is timed.

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "bench/support/stage_fight.h"
#include "engine/core/app/app_base.h"
#include "game/online/scenes/net_scene.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_session_context.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/scenes/online_play.h"
#include "game/online/session/net_scene_mailbox.h"

namespace network_tick_bench {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kTicksPerFrame = 4;  // 200 ticks a second over 60 frames, rounded up

class CountingClock : public RAppClock {
public:
    std::uint64_t nowUs() override { return now_; }
    void sleepMs(std::uint32_t ms) override { now_ += ms * 1000ull; }
    void sleepShortest() override {}

private:
    std::uint64_t now_ = 1'000'000;
};

class LoggedIn : public LNetServiceClient {
public:
    bool start() override { return true; }
    void stop() override {}
    bool loggedIn() const override { return true; }
    bool failed() const override { return false; }
    std::uint64_t lobbyId() const override { return 1; }
    // The room scene starts no job.
    bool connect() override { return false; }
    bool login() override { return false; }
    bool logout() override { return false; }
    bool disconnect() override { return false; }
    bool isBusy() override { return false; }
    std::int32_t resultCode() override { return 0; }
    std::mutex& requestLock() override { return requestLock_; }
    bool createLobby(std::uint32_t, std::uint16_t, std::u16string_view, const LobbyAttributes&,
                     std::span<const std::uint8_t>, bool, std::uint64_t& jobId) override {
        return (jobId = 0) != 0;
    }
    bool searchLobbies(std::uint32_t, const LobbyAttributes&, const LobbyAttributes&, bool, bool,
                       std::uint64_t& jobId) override {
        return (jobId = 0) != 0;
    }
    bool joinLobby(std::uint64_t, std::uint64_t& jobId) override { return (jobId = 0) != 0; }
    bool isJobDone(std::uint64_t) override { return true; }
    std::int32_t jobResult(std::uint64_t) override { return -1; }
    std::vector<NetRoomEntry> foundRooms(std::size_t) override { return {}; }
    LobbyRole lobbyRole() override { return LobbyRole::Member; }
    bool leaveLobbyAsOwner() override { return true; }
    bool leaveLobbyAsMember() override { return true; }

private:
    std::mutex requestLock_;
};

// A session scene in the room: the first update of a frame ticks, every update reads the
// mailbox, and each tick passes the service and lobby checks.
class RoomScene : public NetScene {
public:
    RoomScene() : NetScene(std::uint16_t(NetSceneId::kSessionMaster)) {}
    NetScene* update() override {
        firstUpdateOfFrame();
        benchmark::DoNotOptimize(NetworkManager::instance()->mailbox()->request());
        return this;
    }
    void tickInput() override { inputs.fetch_add(1, std::memory_order_relaxed); }
    void afterUpdate() override {}
    std::atomic<int> inputs{0};
};

void BM_SceneFrame(benchmark::State& state) {
    benchHeaps();
    CountingClock clock;
    NetSceneMailbox mailbox;
    LOnlinePlay online(&clock);
    NetworkManager& manager = online.manager();
    manager.setMailbox(&mailbox);
    manager.setServiceClientFactory([] { return std::make_unique<LoggedIn>(); });
    RoomScene scene;
    if (!manager.allocBuffers() || !manager.start(&scene)) {
        state.SkipWithError("network play did not start");
        return;
    }
    NetSessionContext& context = *manager.sessionContext();
    context.openLobbyFlags();
    context.setLobbyOpen(true);
    context.ticker().setPace(NetTickPace::kGame);
    for (auto _ : state) {
        manager.beginSceneFrame();
        manager.updateScene();
        manager.endSceneFrame();
        for (int i = 0; i < kTicksPerFrame; ++i) context.ticker().tickOnce();
    }
    manager.stop(true);
    // The frame's first update ticks too: five ticks a frame.
    state.counters["ticks_per_frame"] =
        double(scene.inputs.load()) / double(state.iterations() ? state.iterations() : 1);
    state.counters["frame_fraction"] = benchmark::Counter(
        kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StageStep(benchmark::State& state) {
    bench_stage_fight::Fight fight(32);
    for (auto _ : state) fight.step();
    state.counters["frame_fraction"] = benchmark::Counter(
        kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
}  // namespace network_tick_bench

BENCHMARK(network_tick_bench::BM_StageStep)->Name("NetworkTick/StageStepBaseline");
BENCHMARK(network_tick_bench::BM_SceneFrame)->Name("NetworkTick/SceneFrame");
