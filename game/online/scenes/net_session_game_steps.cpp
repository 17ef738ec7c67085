// The status steps the host's and the guests' session game scenes share.
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_session_game_scene.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

// Clears the request before the new status shows, so that a request made in answer to that status
// is not wiped.
void LNetSessionGameScene::advance(std::int32_t s, std::int32_t phase) {
    clearRequest();
    setStatus(s);
    room().setPhase(phase);
}

NetScene* LNetSessionGameScene::sharedStep(std::int32_t s, std::int32_t r) {
    const bool host = isHost();
    switch (s) {
        case net_status::kGameStarted:
            return startedStep();
        case net_status::kRoomClosing:
            return closeRoom();
        case net_status::kPlaying:
            return playingStep(r);
        case net_status::kPlayingSynced:
            return syncedStep(r);
        case net_status::kRoundOver:
            return roundOverStep(r, host);
        case net_status::kResults:
            return resultsStep(host && syncTimedOut());
        case net_status::kLeaving:
            return leavingStep();
        default:
            return nullptr;
    }
}

NetScene* LNetSessionGameScene::startedStep() {
    enterGame();
    room().clearFlags(kAllFlags);
    advance(net_status::kWaitingReady, 2);
    return nullptr;
}

// One pass through sync point 1 takes the room from phase 5 to 6 when kind 7 is posted, then to 7
// with status 16 once syncReady holds. A seen round end is tested first and leads to phase 9
// instead.
NetScene* LNetSessionGameScene::playingStep(std::int32_t r) {
    NetRoom& rm = room();
    rm.editFlags([](NetRoom::Flags& f) { f.goSeen = f.cancelSeen = 0; });
    rm.clearFlags(kEnteredFlags);
    if (kickedAway() || status().errorFlag) return nullptr;
    if (status().leaveState > 2 || status().hostLeft) return leaveGame();
    // The request is cleared only when the post succeeds; otherwise it stays in the mailbox for a
    // later update.
    if (r == net_request::kSyncEnd && rm.postStateKind(9)) {
        clearRequest();
        rm.editFlags([](NetRoom::Flags& f) { f.roundEndSeen = 1; });
    }
    if (r == net_request::kSyncStart && rm.postStateKind(7)) {
        clearRequest();
        rm.setPhase(6);
        onSyncStart();
    }
    if (rm.flags().roundEndSeen) {
        // This only asks for the stop. The status moves on in whichever update finds the lock-step
        // no longer running, and roundEndSeen keeps this branch chosen until then.
        stopLockStep();
        if (!record().isNetGameRunning()) advance(net_status::kRoundOver, 9);
    } else if (rm.phase() == 6 && syncReady()) {
        if (!record().isNetGameRunning()) record().setInGame(true, true);
        rm.clearFlags(kReadyFlags);
        advance(net_status::kPlayingSynced, 7);
    }
    return nullptr;
}

NetScene* LNetSessionGameScene::syncedStep(std::int32_t r) {
    NetRoom& rm = room();
    if (kickedAway() || status().errorFlag) return nullptr;
    if (status().leaveState > 2 || status().hostLeft) return leaveGame();
    if (r == net_request::kSyncMid) {
        clearRequest();
        // Sync point 2 stops the lock-step without marking the round end, so the last branch below
        // returns to status 15 and phase 5 once it has stopped.
        stopLockStep();
    }
    if (r == net_request::kSyncEnd && rm.postStateKind(9)) {
        clearRequest();
        rm.editFlags([](NetRoom::Flags& f) { f.roundEndSeen = 1; });
    }
    if (rm.flags().roundEndSeen) {
        stopLockStep();
        if (!record().isNetGameRunning()) advance(net_status::kRoundOver, 9);
    } else if (!record().isNetGameRunning()) {
        advance(net_status::kPlaying, 5);
    }
    return nullptr;
}

NetScene* LNetSessionGameScene::roundOverStep(std::int32_t r, bool armTimer) {
    room().clearFlags(kRoundEndFlags);
    if (r != net_request::kRoundQuit || !room().postStateKind(11)) return nullptr;
    advance(net_status::kResults, 10);
    // The host arms 3600 steps here, and resultsStep drops late members once syncTimedOut reads
    // zero. A guest arms nothing and passes false there, so it drops no one.
    if (armTimer) record().lockStep().setSyncTimer(kChoiceSyncSteps);
    return nullptr;
}

NetScene* LNetSessionGameScene::resultsStep(bool dropLate) {
    // A peer that quit ends the wait at once, since its choice may not come.
    if (allChosen(dropLate) || status().peerQuit) {
        room().clearFlags(kAllFlags);
        advance(net_status::kLeaving, 11);
    }
    return nullptr;
}

NetScene* LNetSessionGameScene::leavingStep() {
    // tickRoom clears the pending kind once it is sent, or discards it after a peer quit. Leaving
    // before that could lose the last message to the other members.
    return room().pendingKind() == 0 ? exitTarget() : nullptr;
}
