#include "game/netplay/netplay.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_play_session_data.h"

namespace netplay_sync {
namespace st = net_status;

bool inRange(std::int32_t s, std::int32_t low, std::int32_t high) {
    return s >= low && s <= high;
}
}  // namespace netplay_sync

using namespace net_result;
using netplay_sync::inRange;
namespace st = net_status;

bool LNetplay::syncTimedOut() {
    if (++syncCounter_ <= kSyncTimeoutSteps) return false;
    leaveNetGame();
    if (session_) session_->status().setError(NetPlayError::kTimedOut);
    return true;
}

int LNetplay::leaveNetGame() {
    if (!online()) return 0;
    if (!isNetSessionActive()) {
        host_.clearBusy();
        return 1;
    }
    NetSessionStatus& flags = session_->status();
    flags.lockstepRunning = 0;
    flags.desyncSeen = 0;
    const std::int32_t s = status();
    if (inRange(s, st::kIdle, st::kServiceMenu) || s == st::kLeftLobby) return 0;
    if (s == st::kLeaving || s == st::kError) return 1;
    if (s == st::kPlaying || s == st::kPlayingSynced)
        session_->requestLocalLeave();
    else if (s == st::kRoundOver)
        post(net_request::kRoundQuit);
    else if (s != st::kResults)
        post(net_request::kLeaveRoom);
    showBusyOnce();
    return 1;
}

int LNetplay::leaveNetGameIfOnline() {
    return online() ? leaveNetGame() : 0;
}

bool LNetplay::isNetQuitMenuBlocked() const {
    if (!online() || !isNetSessionActive()) return true;
    const std::int32_t s = status();
    if (inRange(s, st::kIdle, st::kServiceMenu)) return false;
    if (s == st::kPlaying || s == st::kPlayingSynced) return session_->status().leaveState != 0;
    return true;
}

bool LNetplay::isNetLeaveDone() const {
    if (!online() || !isNetSessionActive()) return true;
    const std::int32_t s = status();
    return !((s == st::kPlaying || s == st::kPlayingSynced) && session_->status().leaveState < 3);
}

bool LNetplay::checkPeerQuit() const {
    return online() && active() && session_->status().peerQuit != 0;
}

bool LNetplay::opponentDeparted() const {
    if (!online() || !active()) return false;
    const NetSessionStatus& flags = session_->status();
    return flags.aloneFlag != 0 || flags.hostLeft != 0;
}

void LNetplay::beginNetSyncStart() {
    syncCounter_ = 0;
    if (!online() || !isNetSessionActive() || status() == st::kError) return;
    if (session_->room().phase() != 5) {
        leaveNetGameIfOnline();
        return;
    }
    post(net_request::kSyncStart);
    showBusyOnce();
}

int LNetplay::waitNetSyncStart() {
    if (!online()) return kDone;
    if (!isNetSessionActive()) return kFailed;
    if (syncTimedOut()) return kFailed;
    const std::int32_t s = status();
    if (s == st::kIdle || s == st::kLeftLobby || s == st::kLoggedOff || s == st::kError)
        return kFailed;
    switch (session_->room().phase()) {
        case 0:
        case 5:
            return kWait;
        case 6:
        case 7:
            if (!session_->lockStep().isPastStartDelay()) return kWait;
            host_.clearBusy();
            return kDone;
        default:
            leaveNetGame();
            return kFailed;
    }
}

int LNetplay::pollNetInGame() {
    if (!online()) return kWait;
    if (!isNetSessionActive()) return kFailed;
    const std::int32_t s = status();
    if (s == st::kIdle || s == st::kLeaving || s == st::kLeftLobby || s == st::kLoggedOff)
        return session_->status().errorFlag ? kFailed : kWait;
    if (s == st::kPlaying && host_.stageInPlay()) return kWait;
    if (s == st::kPlayingSynced || s == st::kRoundOver) return kWait;
    if (s == st::kError) return kFailed;
    leaveNetGame();
    return kFailed;
}

void LNetplay::beginNetSyncMid() {
    syncCounter_ = 0;
    if (!online() || !isNetSessionActive()) return;
    const std::int32_t s = status();
    if (s == st::kPlaying || s == st::kPlayingSynced) {
        if (session_->status().inGame) post(net_request::kSyncMid);
    } else if (s != st::kError) {
        leaveNetGame();
    }
}

int LNetplay::waitNetSyncMid() {
    if (!online()) return kDone;
    if (!isNetSessionActive()) return kFailed;
    if (syncTimedOut()) return kFailed;
    if (status() == st::kError) return kFailed;
    switch (session_->room().phase()) {
        case 5:
        case 6:
        case 7:
        case 9:
        case 10:
            if (!session_->isNetGameRunning()) return kDone;
            post(net_request::kSyncMid);
            return kWait;
        default:
            leaveNetGame();
            return kFailed;
    }
}

void LNetplay::beginNetSyncEnd() {
    syncCounter_ = 0;
    if (!online() || !isNetSessionActive()) return;
    session_->status().desyncSeen = 0;
    const std::int32_t s = status();
    if (inRange(s, st::kPlaying, st::kRoundOver)) {
        post(net_request::kSyncEnd);
        showBusyOnce();
    } else if (s != st::kResults && s != st::kError) {
        leaveNetGame();
    }
}

int LNetplay::waitNetSyncEnd() {
    if (!online()) return kDone;
    if (!isNetSessionActive()) return kFailed;
    if (syncTimedOut()) return kFailed;
    const std::int32_t s = status();
    if (s == st::kIdle) return session_->status().errorFlag ? kFailed : kWait;
    if (s == st::kPlaying || s == st::kPlayingSynced) return kWait;
    if (s == st::kRoundOver || s == st::kResults) {
        session_->status().desyncSeen = 0;
        host_.hideBusy();
        return kDone;
    }
    if (s != st::kError) leaveNetGame();
    return kFailed;
}

// Offline the end of a versus round is done at once: an offline versus stage must not wait for
// a session that does not exist.
int LNetplay::waitNetVersusEnd() {
    if (!online()) return kDone;
    if (!isNetSessionActive()) return kFailed;
    const std::int32_t s = status();
    if (s == st::kIdle) return session_->status().errorFlag ? kFailed : kWait;
    if (s == st::kRoundOver) return kWait;
    if (s == st::kResults) {
        session_->status().desyncSeen = 0;
        return kDone;
    }
    if (s != st::kError) leaveNetGame();
    return kFailed;
}

void LNetplay::beginNetVersusLeave() {
    if (!online() || !isNetSessionActive()) return;
    const std::int32_t s = status();
    if (s == st::kRoundOver) {
        session_->status().desyncSeen = 0;
        post(net_request::kRoundQuit);
        showBusyOnce();
    } else if (s != st::kError) {
        leaveNetGame();
    }
}

int LNetplay::pollNetVersusResult(bool* inRoom) {
    bool back = false;
    int result = kDone;
    if (!online()) {
        result = kDone;
    } else if (!isNetSessionActive()) {
        result = kFailed;
    } else if (const std::int32_t s = status(); inRange(s, st::kRoundOver, st::kLeaving)) {
        result = kWait;
    } else {
        back = s == st::kWaitingReady;
        host_.hideBusy();
    }
    if (inRoom && result != kWait) *inRoom = back;
    return result;
}
