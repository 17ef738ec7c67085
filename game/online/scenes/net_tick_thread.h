// The scene tick thread and its pacing. While it runs, the thread ticks the current network
// scene (under the scene lock, only while the session's lobby is open) at one of three paces:
//   idle     about 1 ms between ticks, so an idle session neither spins a core nor crowds the
//            scene lock;
//   session  once per 60 Hz frame (16,667 us) while a peer session runs;
//   game     every 5 ms once the game has started.
// The session and game paces keep a schedule: a tick falls due one period after the last one
// was due, so whole-millisecond sleeps still give 60 and 200 ticks a second; a thread held up
// for more than a period starts a fresh schedule rather than catching up in a burst.
//
// Start, stop and the pace are the main thread's; the clock is the thread's alone once it runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/core/memory/ref_counted.h"

class RAppClock;
class RThread;

enum class NetTickPace : std::uint8_t { kIdle, kSession, kGame };

class NetTickController {
public:
    static constexpr std::uint32_t kIdleSleepMs = 1;
    static constexpr std::uint64_t kSessionPeriodUs = 16667;
    static constexpr std::uint64_t kGamePeriodUs = 5000;
    static constexpr std::size_t kStackBytes = 32 * 1024;
    static constexpr int kBelowNormalPriority = -1;

    // lobbyOpen gates every tick; the clock paces the ticks. Both outlive the controller.
    NetTickController(std::function<bool()> lobbyOpen, RAppClock& clock);
    ~NetTickController();
    NetTickController(const NetTickController&) = delete;
    NetTickController& operator=(const NetTickController&) = delete;

    // Starts the thread; false when it is already running or cannot be created.
    bool start();
    // Returns once the thread's procedure has returned; the thread is let go.
    void stop();
    bool running() const { return running_.load(std::memory_order_acquire); }

    void setPace(NetTickPace pace);
    NetTickPace pace() const { return pace_.load(std::memory_order_acquire); }
    // One pass of the thread: waits out the pace, then ticks the current scene when the lobby
    // is open. The thread repeats it while running; tests call it directly.
    void tickOnce();

    // Tick threads of every controller not yet destroyed, for the check that none outlives
    // network play.
    static int threadsAlive();

private:
    void waitForSchedule(std::uint64_t periodUs);

    std::function<bool()> lobbyOpen_;
    RAppClock& clock_;
    std::atomic<bool> running_{false};
    std::atomic<NetTickPace> pace_{NetTickPace::kIdle};
    std::atomic<bool> paceChanged_{true};
    RRef<RThread> thread_;
    std::uint64_t nextDueUs_ = 0;  // the ticking thread's
};
