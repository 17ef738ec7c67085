// The scenes that run the room and the game: the host's (master) and a guest's (participant).
// They turn the game modes' requests (start 4, ready 8, the sync points 10, 11 and 13, the
// round's quit 15, the leaves 21 and 22) into state kinds of the room, advance the room phase,
// start and stop the lock-step and post each step as a mailbox status:
//   9 room (10 for one update on each change) -> 11 started -> 13 ready check -> 14 entering
//   -> 15 playing -> 16 after sync point 1 (back to 15 once the lock-step ends) -> 17 round
//   over -> 18 results -> 19 leaving -> the session exit; 12 closes the room early.
//
// Threads: enter, update and leave run on the main thread; tickRoom and tickInput on the scene
// tick thread too; the peer session calls the member and ping hooks on its own threads, and
// they act only while one of the two scenes is current.
#pragma once

#include <atomic>
#include <cstdint>

#include "game/online/scenes/net_session_scene_base.h"

struct LNetPingReport;
namespace platform::net {
using UserId = std::uint64_t;
}

class LNetSessionGameScene : public LNetSessionSceneBase {
public:
    static constexpr std::uint64_t kPingPeriodMs = 2000;
    // Fixed steps a guest may go without a known host before it counts the host as lost.
    static constexpr std::int32_t kHostlessStepsMax = 1200;
    static constexpr std::int32_t kEnterSyncSteps = 3600;
    static constexpr std::int32_t kReadySyncSteps = 5400;
    static constexpr std::int32_t kChoiceSyncSteps = 3600;
    // clearFlags masks: n clears member flag bit 2n; kAllFlags clears all but the host's.
    static constexpr std::uint16_t kAllFlags = 0xffff, kEnteredFlags = 2, kReadyFlags = 4,
                                   kRoundEndFlags = 8;

    using LNetSessionSceneBase::LNetSessionSceneBase;
    void enter() override;
    void tickRoom() override;
    void tickInput() override;

    // The peer session's hooks (any thread).
    void onMemberJoined(platform::net::UserId id);
    // duringGame: the lobby lost the member while the lock-step ran (told once it stopped).
    void onMemberLeft(platform::net::UserId id, bool duringGame);
    // A new ping round may start 2,000 ms after the last one completed.
    void rearmPingTimer();
    int memberCount() const { return memberCount_.load(std::memory_order_acquire); }

protected:
    bool isHost();
    // The departures the peer session held while the lock-step ran are told once it stopped:
    // called before the status step, which then sees the member gone as the lock-step's stop.
    void tellHeldDepartures();
    // Starts a ping round once the timer ran out and no round runs.
    void pingUpkeep();
    // The start of the game: the lobby described no more, the pinger released, the game's
    // receive and pacing.
    void enterGame();
    // Asks the lock-step to stop after the current frame (the stop marker goes out).
    void stopLockStep();
    // The room's members all sent kind 7, or (dropLate) those that did not are dropped.
    bool allReady(bool dropLate);
    bool allChosen(bool dropLate);
    bool syncTimedOut();
    // The room closes: the lobby left, status 2, phase 0, on to the session exit.
    NetScene* closeRoom();
    // Requests 21 and 22: the lobby left, every member's flags cleared, the session exit.
    NetScene* leaveCheck();
    // The update both scenes end with: the tick, the member count, the host's presence and
    // the errors that end the game.
    NetScene* commonUpdate();
    void clearRequest();
    // A table change (status 10) drops a stale request but keeps the start and the leaves,
    // which the room acts on once the change has shown.
    void clearRequestOnTableChange();
    // Status 10 shows for one update: read as 9 (and posted as 9 again).
    std::int32_t readStatus();
    void setStatus(std::int32_t s);
    // The request done: the next status and room phase.
    void advance(std::int32_t s, std::int32_t phase);
    // Runs one status step; a scene to switch to, or null to go on with the leave check.
    virtual NetScene* statusStep(std::int32_t s, std::int32_t request) = 0;
    // The steps both scenes share: 11, 15, 16, 17 (the host arms the choice's time-out), 18
    // (the host drops late members once it ran out) and 19.
    // Statuses 11, 12 and 15 to 19, alike for both but for the host's sync time-outs.
    NetScene* sharedStep(std::int32_t s, std::int32_t request);
    NetScene* startedStep();
    NetScene* playingStep(std::int32_t request);
    NetScene* syncedStep(std::int32_t request);
    NetScene* roundOverStep(std::int32_t request, bool armTimer);
    NetScene* resultsStep(bool dropLate);
    NetScene* leavingStep();
    // A guest kicked by the host: the room closes (true); never for the host.
    virtual bool kickedAway() { return false; }
    // This player or the host left: the lock-step stops first, then the scene leaves.
    virtual NetScene* leaveGame() = 0;
    // Sync point 1 is announced (kind 7 posted).
    virtual void onSyncStart() {}
    // At sync point 1, every member is ready and the game may start.
    virtual bool syncReady() = 0;

private:
    void installHooks();
    void onPingReport(const LNetPingReport& report);
    // A guest knows its host while the host's entry is in its table and not gone (a host
    // always knows itself).
    bool hostKnown();
    // A guest that has every member's choice (status 18, or 19 once it moved on) when its host's
    // close comes has reached the end its session exit waits for: no loss of the host.
    bool hostClosedAfterResults(std::int32_t status, const LPeerSession* peer);
    void discardQueuedKinds();
    bool sendPendingKind();

    std::atomic<int> memberCount_{0};
    std::atomic<bool> pingArmed_{false};
    std::atomic<std::uint64_t> pingStartMs_{0};
    std::atomic<bool> pingRoundDone_{false};
    std::atomic<std::uint8_t> tickCounter_{0};  // wraps at 256; room messages at every 30th
};

class LNetSessionMasterScene final : public LNetSessionGameScene {
public:
    explicit LNetSessionMasterScene(LNetSessionSceneHost& host)
        : LNetSessionGameScene(NetSceneId::kSessionMaster, host) {}
    void enter() override;
    NetScene* update() override;

private:
    NetScene* statusStep(std::int32_t s, std::int32_t request) override;
    NetScene* leaveGame() override;
    void onSyncStart() override;
    bool syncReady() override;
    std::int32_t wait_ = 0;  // updates to skip before the next status step
};

class LNetSessionParticipantScene final : public LNetSessionGameScene {
public:
    explicit LNetSessionParticipantScene(LNetSessionSceneHost& host)
        : LNetSessionGameScene(NetSceneId::kSessionParticipant, host) {}
    void enter() override;
    NetScene* update() override;

private:
    NetScene* statusStep(std::int32_t s, std::int32_t request) override;
    // The host's kind 3: error 2, and the room closes on this update.
    void kicked();
    bool kickedAway() override;
    // Error 6 when the host left.
    NetScene* leaveGame() override;
    bool syncReady() override { return allReady(false); }
};

// The session game scene that is current for this host, or null.
LNetSessionGameScene* currentSessionGameScene(LNetSessionSceneHost& host);
