// The network manager over a virtual clock and a scripted matchmaking client, with the scenes
// of the service level not yet in the program stood in by small scenes that make the same
// switches; the machine's tests drive it frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/app/app_base.h"
#include "engine/core/threads/task_queue.h"
#include "game/online/net_scene.h"
#include "game/online/net_scene_mailbox.h"
#include "game/online/net_scene_registry.h"
#include "game/online/network_manager.h"

namespace net_scene_test {

// Time moves only when a thread sleeps on it.
class VirtualClock : public RAppClock {
public:
    static constexpr std::uint64_t kStartUs = 1'000'000;
    std::uint64_t nowUs() override { return now.load(std::memory_order_acquire); }
    void sleepMs(std::uint32_t ms) override {
        now.fetch_add(ms * 1000ull, std::memory_order_acq_rel);
        sleeps.fetch_add(1, std::memory_order_acq_rel);
    }
    void sleepShortest() override {}

    std::atomic<std::uint64_t> now{kStartUs};
    std::atomic<int> sleeps{0};
};

struct ClientScript {
    bool startSucceeds = true;
    std::atomic<bool> loggedIn{true};
    std::atomic<int> started{0};
    std::atomic<int> stopped{0};
    std::atomic<std::uint64_t> lobbyId{0};
};

class ScriptedClient : public LNetServiceClient {
public:
    explicit ScriptedClient(ClientScript& script) : script_(script) {}
    bool start() override {
        ++script_.started;
        return script_.startSucceeds;
    }
    void stop() override { ++script_.stopped; }
    bool loggedIn() const override { return script_.loggedIn; }
    bool failed() const override { return false; }
    std::uint64_t lobbyId() const override { return script_.lobbyId; }

private:
    ClientScript& script_;
};

// Any scene of the machine, writing each call the manager makes into a shared log and
// returning what the test sets.
class RecordingScene : public NetScene {
public:
    enum class Next { kSelf, kOther, kNone };
    RecordingScene(std::uint16_t id, char name, std::vector<std::string>& log)
        : NetScene(id), name_(name), log_(log) {}
    void enter() override;
    void leave() override;
    void setPrevious(NetScene* scene) override;
    NetScene* update() override;
    void afterUpdate() override { log_.push_back(std::string(1, name_) + ".afterUpdate"); }
    void tick() override { ticks.fetch_add(1, std::memory_order_acq_rel); }

    Next next = Next::kSelf;
    NetScene* other = nullptr;
    std::atomic<int> ticks{0};

private:
    char name_;
    std::vector<std::string>& log_;
};

// The manager with its buffers, on this thread as the main thread with a main task queue.
class NetSceneFixture : public ::testing::Test {
protected:
    NetSceneFixture();
    ~NetSceneFixture() override;
    // Stops network play while the test's own scenes still exist.
    void TearDown() override;
    // One drawn frame with the given number of scene updates.
    void frame(int updates = 1);
    // Runs the main queue until no tick thread is left (a hang is the runner's time-out).
    void releaseTickThreads();
    NetScene* currentScene() const { return manager.currentScene(); }
    bool networkHeapBound() const;

    VirtualClock clock;
    ClientScript script;
    NetSceneMailbox mailbox;
    NetworkManager manager{&clock};
    std::unique_ptr<RTaskQueue> mainQueue;
};

// The service-level scenes and the test pair 13/14: each registers itself for the fixture's
// life and makes the machine's switches for its id with the fewest steps.
class StandInScenes {
public:
    explicit StandInScenes(ClientScript& script);
    ~StandInScenes();
    NetScene& scene(NetSceneId id);

private:
    std::vector<std::unique_ptr<NetScene>> scenes_;
};

}  // namespace net_scene_test
