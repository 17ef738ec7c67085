// The host's session game scene.
#include "game/online/net_play_session_data.h"
#include "game/online/net_scene_mailbox.h"
#include "game/online/net_scene_status.h"
#include "game/online/net_session_game_scene.h"

namespace net_session_master_scene {
// Updates the host skips after posting kind 6, while the guests take it in.
constexpr std::int32_t kGoWait = 4;
}  // namespace net_session_master_scene

using namespace net_session_master_scene;

// Resets what an earlier session may have left behind (flags, role, wait) before the shared enter
// runs, and only then opens the in-room state.
void LNetSessionMasterScene::enter() {
    room().clearFlags(kAllFlags);
    room().setRole(NetRoom::kHost);
    wait_ = 0;
    LNetSessionGameScene::enter();
    setStatus(net_status::kInRoom);
}

// Runs one step of the host's state machine, then the shared checks. While wait_ counts down only
// the step is skipped; leaveCheck() and commonUpdate() still run. With kGoWait at 4, the four
// updates after kind 6 is posted just count down and the fifth steps again. A scene returned by
// the step ends the update at once.
NetScene* LNetSessionMasterScene::update() {
    const std::int32_t s = readStatus();
    const std::int32_t r = mailbox().request();
    if (wait_ > 0) {
        --wait_;
    } else if (NetScene* next = statusStep(s, r)) {
        return next;
    }
    if (NetScene* exit = leaveCheck()) return exit;
    return commonUpdate();
}

// Acts on the status read at the start of the update, so a status set here is stepped at the next
// update at the earliest. Null means stay in this scene. Where a transition depends on
// postStateKind(), a refusal leaves status and request as they were, and the next update tries
// again.
NetScene* LNetSessionMasterScene::statusStep(std::int32_t s, std::int32_t r) {
    NetRoom& rm = room();
    switch (s) {
        case net_status::kInRoom:
            pingUpkeep();
            // A table change goes before a start request, which is not looked at in this update.
            // kRoomChanged has no case in this switch, so stepping rests until the status is
            // changed elsewhere.
            if (rm.flags().tableChanged) {
                rm.editFlags([](NetRoom::Flags& f) { f.tableChanged = 0; });
                setStatus(net_status::kRoomChanged);
                clearRequestOnTableChange();
            } else if (r == net_request::kStartGame) {
                rm.editFlags([](NetRoom::Flags& f) { f.startRequested = 1; });
                // While another kind is pending the request stays for a later update.
                if (rm.postStateKind(2)) {
                    clearRequest();
                    setStatus(net_status::kGameStarted);
                    rm.setPhase(2);
                }
            }
            return nullptr;
        case net_status::kGameStarted:
            // Done in a single update: the status moves on at once, so enterGame() is not
            // repeated. Flags raised before this point are dropped and cannot count towards the
            // new game.
            enterGame();
            clearRequest();
            setStatus(net_status::kWaitingReady);
            rm.clearFlags(kAllFlags);
            rm.setPhase(2);
            return nullptr;
        case net_status::kRoomClosing:
            return closeRoom();
        case net_status::kWaitingReady:
            wait_ = 0;
            rm.editFlags([](NetRoom::Flags& f) { f.goSeen = f.cancelSeen = f.roundEndSeen = 0; });
            if (r == net_request::kReady && rm.postStateKind(5)) {
                // Rolled only after kind 5 is accepted, so a refused post does not roll again on
                // each retry. The guest's matching step has no roll.
                record().hostRollRandomValues();
                clearRequest();
                setStatus(net_status::kLoading);
                rm.setPhase(4);
                // Started for the wait in kLoading, where syncTimedOut() is handed to the count of
                // entered members.
                record().lockStep().setSyncTimer(kEnterSyncSteps);
            }
            return nullptr;
        case net_status::kLoading:
            // goSeen is tested before the count, so the host moves on only after the flag is up.
            // If it is still down when the wait ends, the count is tested again and kind 6 may be
            // posted again.
            if (rm.flags().goSeen) {
                rm.clearFlags(kEnteredFlags);
                clearRequest();
                setStatus(net_status::kPlaying);
                rm.setPhase(5);
            } else if (record().countEntered(syncTimedOut()) >= rm.liveCount() &&
                       rm.postStateKind(6)) {
                wait_ = kGoWait;
            }
            return nullptr;
        case net_status::kPlaying:
            return playing(r);
        case net_status::kPlayingSynced:
            return playingSynced(r);
        case net_status::kRoundOver:
            rm.clearFlags(kRoundEndFlags);
            if (r == net_request::kRoundQuit && rm.postStateKind(11)) {
                clearRequest();
                setStatus(net_status::kResults);
                rm.setPhase(10);
                // Times the wait in kResults, so that members who have not chosen need not hold
                // the host there.
                record().lockStep().setSyncTimer(kChoiceSyncSteps);
            }
            return nullptr;
        case net_status::kResults:
            if (allChosen(syncTimedOut()) || status().peerQuit) {
                rm.clearFlags(kAllFlags);
                clearRequest();
                setStatus(net_status::kLeaving);
                rm.setPhase(11);
            }
            return nullptr;
        case net_status::kLeaving:
            // Stays until no kind is pending; leaving sooner could end the scene with kind 11
            // still waiting.
            return rm.pendingKind() == 0 ? exitTarget() : nullptr;
        default:
            return nullptr;
    }
}

// Play outside a sync. kSyncStart moves phase 5 to 6, and once all are ready phase 7 begins in
// kPlayingSynced; a round end leads to kRoundOver and phase 9 instead.
NetScene* LNetSessionMasterScene::playing(std::int32_t r) {
    NetRoom& rm = room();
    NetSessionStatus& st = status();
    rm.editFlags([](NetRoom::Flags& f) { f.goSeen = f.cancelSeen = 0; });
    rm.clearFlags(kEnteredFlags);
    if (st.errorFlag) return nullptr;
    // Leaving takes two stages: while the net game runs, each update only asks the lock-step to
    // stop, and the exit is taken on a later update that finds it stopped.
    if (st.leaveState > 2 || st.hostLeft) {
        if (record().isNetGameRunning()) {
            stopLockStep();
            return nullptr;
        }
        rm.editFlags([](NetRoom::Flags& f) { f.roundEndSeen = 0; });
        rm.clearFlags(kAllFlags);
        return exitTarget();
    }
    if (r == net_request::kSyncEnd && rm.postStateKind(9)) {
        clearRequest();
        // The host raises the flag for its own round end, so the test below, which reads the flags
        // afresh, acts on it in this same update.
        rm.editFlags([](NetRoom::Flags& f) { f.roundEndSeen = 1; });
    }
    if (r == net_request::kSyncStart && rm.postStateKind(7)) {
        clearRequest();
        rm.setPhase(6);
        record().lockStep().setSyncTimer(kReadySyncSteps);
    }
    // A round end takes precedence over a sync that is still gathering. The status waits for the
    // net game to stop; until then this branch repeats.
    if (rm.flags().roundEndSeen) {
        stopLockStep();
        if (!record().isNetGameRunning()) {
            clearRequest();
            setStatus(net_status::kRoundOver);
            rm.setPhase(9);
        }
    } else if (rm.phase() == 6 && allReady(syncTimedOut()) && rm.postStateKind(8)) {
        if (!record().isNetGameRunning()) record().setInGame(true, true);
        setStatus(net_status::kPlayingSynced);
        // Old ready flags would otherwise let the next sync begin before its members have
        // answered.
        rm.clearFlags(kReadyFlags);
        clearRequest();
        rm.setPhase(7);
    }
    return nullptr;
}

// Play while synced. There are two ways on: a round end goes to kRoundOver, and a net game that
// stops without one goes back to kPlaying and phase 5, where another kSyncStart can be taken.
NetScene* LNetSessionMasterScene::playingSynced(std::int32_t r) {
    NetRoom& rm = room();
    NetSessionStatus& st = status();
    if (st.errorFlag) return nullptr;
    if (st.leaveState > 2 || st.hostLeft) {
        if (record().isNetGameRunning()) {
            stopLockStep();
            return nullptr;
        }
        rm.clearFlags(kAllFlags);
        return exitTarget();
    }
    // Needs no post to the others: it stops the local lock-step, and the last branch changes the
    // status once the game is no longer running.
    if (r == net_request::kSyncMid) {
        clearRequest();
        stopLockStep();
    }
    if (r == net_request::kSyncEnd && rm.postStateKind(9)) {
        clearRequest();
        rm.editFlags([](NetRoom::Flags& f) { f.roundEndSeen = 1; });
    }
    if (rm.flags().roundEndSeen) {
        stopLockStep();
        if (!record().isNetGameRunning()) {
            clearRequest();
            setStatus(net_status::kRoundOver);
            rm.setPhase(9);
        }
    } else if (!record().isNetGameRunning()) {
        clearRequest();
        setStatus(net_status::kPlaying);
        rm.setPhase(5);
    }
    return nullptr;
}
