// A guest's session game scene. It follows the host's kinds: the start (2), the go (6), the
// ready of every member (8); it never drops a late member itself.
#include "game/online/net_play_session_data.h"
#include "game/online/net_scene_mailbox.h"
#include "game/online/net_scene_status.h"
#include "game/online/net_session_game_scene.h"

// Same order as the host's enter, with the guest role and no wait to reset.
void LNetSessionParticipantScene::enter() {
    room().clearFlags(kAllFlags);
    room().setRole(NetRoom::kGuest);
    LNetSessionGameScene::enter();
    setStatus(net_status::kInRoom);
}

// Unlike the host's update, no countdown holds the step back: the guest reacts to flags as they
// appear. A scene from the step or from leaveCheck() skips the rest of the update.
NetScene* LNetSessionParticipantScene::update() {
    const std::int32_t s = readStatus();
    if (NetScene* next = statusStep(s, mailbox().request())) return next;
    if (NetScene* exit = leaveCheck()) return exit;
    return commonUpdate();
}

// Common way out for a kick once the game has started. It records the error and moves to
// kRoomClosing, so closeRoom() runs at a later step; the null return lets update() go on to
// leaveCheck().
NetScene* LNetSessionParticipantScene::kicked() {
    status().setError(NetPlayError::kRoomBroke);
    clearRequest();
    setStatus(net_status::kRoomClosing);
    room().setPhase(0);
    return nullptr;
}

NetScene* LNetSessionParticipantScene::statusStep(std::int32_t s, std::int32_t r) {
    NetRoom& rm = room();
    // One copy of the flags serves the whole step, so the edits below change the room but not f.
    // playing() and playingSynced() read the flags again for themselves.
    const NetRoom::Flags f = rm.flags();
    switch (s) {
        case net_status::kInRoom:
            pingUpkeep();
            // The order sets the priority: closing, then a table change, then the start. A start
            // seen together with a table change keeps its flag for a later update in kInRoom. Only
            // a kick records an error here; a peer's quit closes the room without one.
            if (status().peerQuit || f.kickSeen) {
                if (f.kickSeen) status().setError(NetPlayError::kRoomBroke);
                clearRequest();
                setStatus(net_status::kRoomClosing);
                rm.setPhase(0);
            } else if (f.tableChanged) {
                rm.editFlags([](NetRoom::Flags& g) { g.tableChanged = 0; });
                clearRequestOnTableChange();
                setStatus(net_status::kRoomChanged);
            } else if (f.startSeen) {
                rm.editFlags([](NetRoom::Flags& g) { g.startSeen = 0; });
                clearRequest();
                setStatus(net_status::kGameStarted);
                rm.setPhase(2);
            }
            return nullptr;
        case net_status::kGameStarted:
            // One update only, as on the host; clearing the flags keeps signals from before the
            // game out of the wait for ready.
            enterGame();
            clearRequest();
            rm.clearFlags(kAllFlags);
            setStatus(net_status::kWaitingReady);
            rm.setPhase(2);
            return nullptr;
        case net_status::kRoomClosing:
            return closeRoom();
        case net_status::kWaitingReady:
            if (f.kickSeen) return kicked();
            rm.editFlags([](NetRoom::Flags& g) { g.goSeen = g.cancelSeen = g.roundEndSeen = 0; });
            // The request stays until kind 5 is accepted. The guest neither rolls random values
            // nor sets a sync timer here; both are done in the host's matching step.
            if (r == net_request::kReady && rm.postStateKind(5)) {
                clearRequest();
                setStatus(net_status::kLoading);
                rm.setPhase(4);
            }
            return nullptr;
        case net_status::kLoading:
            if (f.kickSeen) return kicked();
            // The guest does not count who has entered; goSeen alone moves it on, so it stays in
            // kLoading until that flag or a kick arrives.
            if (f.goSeen) {
                rm.editFlags([](NetRoom::Flags& g) { g.goSeen = g.cancelSeen = 0; });
                rm.clearFlags(kEnteredFlags);
                setStatus(net_status::kPlaying);
                rm.setPhase(5);
            }
            return nullptr;
        case net_status::kPlaying:
            return playing(r);
        case net_status::kPlayingSynced:
            return playingSynced(r);
        case net_status::kRoundOver:
            // Cleared on each update in this state, so a late round-end flag does not carry over
            // into what follows.
            rm.clearFlags(kRoundEndFlags);
            if (r == net_request::kRoundQuit && rm.postStateKind(11)) {
                clearRequest();
                setStatus(net_status::kResults);
                rm.setPhase(10);
            }
            return nullptr;
        case net_status::kResults:
            // Passing false means this guest never reports a time-out of its own; a peer's quit is
            // the other way out of the wait.
            if (allChosen(false) || status().peerQuit) {
                rm.clearFlags(kAllFlags);
                clearRequest();
                setStatus(net_status::kLeaving);
                rm.setPhase(11);
            }
            return nullptr;
        case net_status::kLeaving:
            // Holds the scene until kind 11, posted on the way here, is no longer pending.
            return rm.pendingKind() == 0 ? exitTarget() : nullptr;
        default:
            return nullptr;
    }
}

// Called on each update while leaving. It first asks the lock-step to stop and returns null until
// the net game has ended, then picks the target: with leaveState at 3 and the host still present
// it is the plain exit, but with hostLeft set it is the error scene, with kHostLeft recorded.
NetScene* LNetSessionParticipantScene::leaveGame() {
    if (record().isNetGameRunning()) {
        stopLockStep();
        return nullptr;
    }
    room().clearFlags(kAllFlags);
    if (!status().hostLeft) return exitTarget();
    status().setError(NetPlayError::kHostLeft);
    return errorTarget();
}

// The guest's counterpart of the host's playing(), with the same phases 5, 6 and 7. A kick is
// tested before the error flag, so it still closes the room when an error is already set.
NetScene* LNetSessionParticipantScene::playing(std::int32_t r) {
    NetRoom& rm = room();
    NetSessionStatus& st = status();
    rm.editFlags([](NetRoom::Flags& g) { g.goSeen = g.cancelSeen = 0; });
    rm.clearFlags(kEnteredFlags);
    if (rm.flags().kickSeen) return kicked();
    if (st.errorFlag) return nullptr;
    if (st.leaveState > 2 || st.hostLeft) return leaveGame();
    if (r == net_request::kSyncEnd && rm.postStateKind(9)) {
        clearRequest();
        // Raised locally so that the round-end branch below runs in this update.
        rm.editFlags([](NetRoom::Flags& g) { g.roundEndSeen = 1; });
    }
    if (r == net_request::kSyncStart && rm.postStateKind(7)) {
        clearRequest();
        rm.setPhase(6);
    }
    if (rm.flags().roundEndSeen) {
        stopLockStep();
        if (!record().isNetGameRunning()) {
            clearRequest();
            setStatus(net_status::kRoundOver);
            rm.setPhase(9);
        }
    } else if (rm.phase() == 6 && allReady(false)) {
        if (!record().isNetGameRunning()) record().setInGame(true, true);
        // Cleared so that the next sync waits for fresh answers.
        rm.clearFlags(kReadyFlags);
        setStatus(net_status::kPlayingSynced);
        rm.setPhase(7);
    }
    return nullptr;
}

// Mirrors the host's synced step, with the kick test in front and leaveGame() choosing the exit.
NetScene* LNetSessionParticipantScene::playingSynced(std::int32_t r) {
    NetRoom& rm = room();
    NetSessionStatus& st = status();
    if (rm.flags().kickSeen) return kicked();
    if (st.errorFlag) return nullptr;
    if (st.leaveState > 2 || st.hostLeft) return leaveGame();
    // Only stops the lock-step; with no round end seen, the last branch then returns to kPlaying
    // and phase 5, ready for another sync.
    if (r == net_request::kSyncMid) {
        clearRequest();
        stopLockStep();
    }
    if (r == net_request::kSyncEnd && rm.postStateKind(9)) {
        clearRequest();
        rm.editFlags([](NetRoom::Flags& g) { g.roundEndSeen = 1; });
    }
    // Tested before the plain stop below, because a round end also stops the game and would
    // otherwise be taken for a return to kPlaying.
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
