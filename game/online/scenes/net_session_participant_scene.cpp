// A guest's session game scene. It follows the host's kinds: the start (2), the go (6), the
// ready of every member (8); it never drops a late member itself.
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_session_game_scene.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

void LNetSessionParticipantScene::enter() {
    room().clearFlags(kAllFlags);
    room().setRole(NetRoom::kGuest);
    LNetSessionGameScene::enter();
    setStatus(net_status::kInRoom);
}

NetScene* LNetSessionParticipantScene::update() {
    tellHeldDepartures();
    const std::int32_t s = readStatus();
    if (NetScene* next = statusStep(s, mailbox().request())) return next;
    if (NetScene* exit = leaveCheck()) return exit;
    return commonUpdate();
}

void LNetSessionParticipantScene::kicked() {
    status().setError(NetPlayError::kRoomBroke);
    advance(net_status::kRoomClosing, 0);
}

// True tells statusStep() to stop: kicked() has already moved the status on, and a further change
// in the same update would overwrite it.
bool LNetSessionParticipantScene::kickedAway() {
    if (!room().flags().kickSeen) return false;
    kicked();
    return true;
}

NetScene* LNetSessionParticipantScene::statusStep(std::int32_t s, std::int32_t r) {
    NetRoom& rm = room();
    // A copy taken once: the edits below change the room's flags and not f, so a flag raised
    // meanwhile waits for the next update.
    const NetRoom::Flags f = rm.flags();
    switch (s) {
        case net_status::kInRoom:
            pingUpkeep();
            // One event is handled per update, in this order. When a table change and a start are
            // both seen, the table change wins and its branch leaves startSeen set.
            if (f.kickSeen) {
                kicked();
            } else if (status().peerQuit) {
                advance(net_status::kRoomClosing, 0);
            } else if (f.tableChanged) {
                rm.editFlags([](NetRoom::Flags& g) { g.tableChanged = 0; });
                clearRequestOnTableChange();
                setStatus(net_status::kRoomChanged);
            } else if (f.startSeen) {
                rm.editFlags([](NetRoom::Flags& g) { g.startSeen = 0; });
                advance(net_status::kGameStarted, 2);
            }
            return nullptr;
        case net_status::kWaitingReady:
            if (kickedAway()) return nullptr;
            rm.editFlags([](NetRoom::Flags& g) { g.goSeen = g.cancelSeen = g.roundEndSeen = 0; });
            // A refused post leaves the status at kWaitingReady, so a later update tries again
            // while the request stands.
            if (r == net_request::kReady && rm.postStateKind(5)) advance(net_status::kLoading, 4);
            return nullptr;
        case net_status::kLoading:
            if (kickedAway()) return nullptr;
            if (f.goSeen) {
                rm.editFlags([](NetRoom::Flags& g) { g.goSeen = g.cancelSeen = 0; });
                rm.clearFlags(kEnteredFlags);
                setStatus(net_status::kPlaying);
                rm.setPhase(5);
            }
            return nullptr;
        default:
            return sharedStep(s, r);
    }
}

NetScene* LNetSessionParticipantScene::leaveGame() {
    // While the net game runs this stops the lock step and returns null; a later call, once the
    // game has ended, picks the scene.
    if (record().isNetGameRunning()) {
        stopLockStep();
        return nullptr;
    }
    room().clearFlags(kAllFlags);
    // hostLeft belongs to the session status, so clearing the room flags does not lose it.
    if (!status().hostLeft) return exitTarget();
    status().setError(NetPlayError::kHostLeft);
    return errorTarget();
}
