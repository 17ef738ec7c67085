// The network manager over a virtual clock and a scripted matchmaking client. The machine's own
// tests run it with small scenes that make each id's switches in the fewest steps, so the
// switching protocol is checked apart from any scene's work; the session level's test pair
// 13/14 also serves the tests of the program's service scenes. Tests drive it frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/app/app_base.h"
#include "engine/core/threads/task_queue.h"
#include "game/online/scenes/net_scene.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/scenes/online_play.h"
#include "game/online/session/net_scene_mailbox.h"
#include "support/net_session_pair.h"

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

// What the scripted client answers. The connection jobs take effect at once and then keep the
// client busy for busyPolls polls; the lobby jobs end when the test sets jobDone.
struct ClientScript {
    bool startSucceeds = true;
    std::atomic<bool> loggedIn{true};
    std::atomic<int> started{0};
    std::atomic<int> stopped{0};
    std::atomic<std::uint64_t> lobbyId{0};

    // Connection jobs, by name ("connect", "login", "logout", "disconnect"): refused when
    // listed in refuse; a job named in fail ends with result 1.
    std::vector<std::string> refuse;
    std::vector<std::string> fail;
    int busyPolls = 0;

    // Lobby jobs.
    bool refuseLobbyJobs = false;
    bool jobDone = false;
    std::int32_t jobResult = 0;
    std::vector<NetRoomEntry> rooms;  // the last search's rooms
    LobbyRole role = LobbyRole::None;

    // Every job asked for, in order: the names above, "create", "search", "join", "leave owner"
    // and "leave member".
    std::vector<std::string> calls;
    // The last lobby job's arguments.
    std::uint32_t gameMode = 0;
    std::uint16_t memberLimit = 0;
    std::u16string description;
    LobbyAttributes minimums{};
    LobbyAttributes maximums{};  // a creation's attributes go to minimums
    std::vector<std::uint8_t> applicationData;
    bool friendsOnly = false;
    bool invitedOnly = false;
    std::uint64_t joinedLobby = 0;

    int count(const std::string& call) const;
};

// A test implementation of the matchmaking service, answering from its script. Main thread
// only, but for the flags the manager reads.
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

    bool connect() override { return connectionJob("connect"); }
    bool login() override;
    bool logout() override;
    bool disconnect() override { return connectionJob("disconnect"); }
    bool isBusy() override;
    std::int32_t resultCode() override { return result_; }

    std::mutex& requestLock() override { return requestLock_; }
    bool createLobby(std::uint32_t gameMode, std::uint16_t memberLimit,
                     std::u16string_view description, const LobbyAttributes& attributes,
                     std::span<const std::uint8_t> applicationData, bool friendsOnly,
                     std::uint64_t& jobId) override;
    bool searchLobbies(std::uint32_t gameMode, const LobbyAttributes& minimums,
                       const LobbyAttributes& maximums, bool friendsOnly, bool invitedOnly,
                       std::uint64_t& jobId) override;
    bool joinLobby(std::uint64_t lobbyId, std::uint64_t& jobId) override;
    bool isJobDone(std::uint64_t jobId) override { return jobId == job_ && script_.jobDone; }
    std::int32_t jobResult(std::uint64_t jobId) override;
    std::vector<NetRoomEntry> foundRooms(std::size_t max) override;

    LobbyRole lobbyRole() override { return script_.role; }
    bool leaveLobbyAsOwner() override { return leave("leave owner"); }
    bool leaveLobbyAsMember() override { return leave("leave member"); }

private:
    bool connectionJob(const std::string& name);
    bool lobbyJob(const std::string& name, std::uint64_t& jobId);
    bool leave(const std::string& name);

    ClientScript& script_;
    std::mutex requestLock_;
    int busy_ = 0;
    std::int32_t result_ = 0;
    std::uint64_t job_ = 0;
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
    LOnlinePlay online{&clock};
    NetworkManager& manager = online.manager();
    std::unique_ptr<RTaskQueue> mainQueue;
};

// The test pair 13/14 of the session level, for the tests of the service scenes.
using net_session_pair::SessionPairScenes;

// Small scenes for every id of the machine, with the test pair 13/14: each registers itself for
// the fixture's life and makes the machine's switches for its id with the fewest steps.
class StandInScenes {
public:
    explicit StandInScenes(ClientScript& script);
    ~StandInScenes();
    NetScene& scene(NetSceneId id);

private:
    SessionPairScenes pair_;
    std::vector<std::unique_ptr<NetScene>> scenes_;
};

}  // namespace net_scene_test
