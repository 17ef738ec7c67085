// The host's session game scene: it starts the game, rolls the shared random values, sends the
// go (kind 6) once every member entered and the ready (kind 8) at sync point 1, and drops the
// members that have not answered once a sync wait runs out.
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_session_game_scene.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

namespace net_session_master_scene {
// Updates the host skips after posting kind 6, while the guests take it in.
constexpr std::int32_t kGoWait = 4;
}  // namespace net_session_master_scene

void LNetSessionMasterScene::enter() {
    room().clearFlags(kAllFlags);
    room().setRole(NetRoom::kHost);
    wait_ = 0;
    LNetSessionGameScene::enter();
    setStatus(net_status::kInRoom);
}

NetScene* LNetSessionMasterScene::update() {
    tellHeldDepartures();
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

NetScene* LNetSessionMasterScene::statusStep(std::int32_t s, std::int32_t r) {
    NetRoom& rm = room();
    switch (s) {
        case net_status::kInRoom:
            pingUpkeep();
            if (rm.flags().tableChanged) {
                rm.editFlags([](NetRoom::Flags& f) { f.tableChanged = 0; });
                setStatus(net_status::kRoomChanged);
                clearRequestOnTableChange();
            } else if (r == net_request::kStartGame) {
                rm.editFlags([](NetRoom::Flags& f) { f.startRequested = 1; });
                // While another kind is pending the request stays for a later update.
                if (rm.postStateKind(2)) advance(net_status::kGameStarted, 2);
            }
            return nullptr;
        case net_status::kWaitingReady:
            wait_ = 0;
            rm.editFlags([](NetRoom::Flags& f) { f.goSeen = f.cancelSeen = f.roundEndSeen = 0; });
            if (r == net_request::kReady && rm.postStateKind(5)) {
                record().hostRollRandomValues();
                advance(net_status::kLoading, 4);
                record().lockStep().setSyncTimer(kEnterSyncSteps);
            }
            return nullptr;
        case net_status::kLoading:
            if (rm.flags().goSeen) {
                rm.clearFlags(kEnteredFlags);
                advance(net_status::kPlaying, 5);
            } else if (record().countEntered(syncTimedOut()) >= rm.liveCount() &&
                       rm.postStateKind(6)) {
                wait_ = net_session_master_scene::kGoWait;
            }
            return nullptr;
        default:
            return sharedStep(s, r);
    }
}

NetScene* LNetSessionMasterScene::leaveGame() {
    if (record().isNetGameRunning()) {
        stopLockStep();
        return nullptr;
    }
    room().editFlags([](NetRoom::Flags& f) { f.roundEndSeen = 0; });
    room().clearFlags(kAllFlags);
    return exitTarget();
}

void LNetSessionMasterScene::onSyncStart() {
    record().lockStep().setSyncTimer(kReadySyncSteps);
}

bool LNetSessionMasterScene::syncReady() {
    return allReady(syncTimedOut()) && room().postStateKind(8);
}
