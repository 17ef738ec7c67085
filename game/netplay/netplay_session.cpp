#include "game/netplay/netplay.h"

#include <utility>

#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_play_session_data.h"
#include "game/save/game_data.h"

namespace netplay_session {
constexpr int kSoundCancel = 3;
constexpr int kModeNetExit = 20;
}  // namespace netplay_session

using namespace net_result;
namespace st = net_status;

void LNetplay::attach(NetPlaySessionData* session, NetSceneMailbox* mailbox,
                      const LNetplayManagerView* manager) {
    session_ = session;
    mailbox_ = mailbox;
    manager_ = manager;
}

bool LNetplay::online() const {
    return data_ && data_->play.connectMode != kConnectOffline;
}

std::int32_t LNetplay::status() const {
    return mailbox_ ? mailbox_->status() : st::kIdle;
}

bool LNetplay::active() const {
    return session_ && session_->status().active != 0;
}

void LNetplay::post(std::int32_t request) {
    if (active() && mailbox_) mailbox_->postRequest(request);
}

void LNetplay::showBusyOnce() {
    if (!host_.busyShown()) host_.showBusy();
}

bool LNetplay::isNetSessionActive() const {
    return active() && mailbox_ && manager_ && manager_->running();
}

bool LNetplay::startNetPlay() {
    if (!data_ || !session_ || !mailbox_) return false;
    const PlayState& play = data_->play;
    if (isNetSessionActive() && session_->room().connectMode() == std::uint32_t(play.connectMode)) {
        session_->reset();
        return true;
    }
    const bool started =
        session_->start(std::uint32_t(play.connectMode), std::uint32_t(play.playType));
    data_->play.net.forgetSearch();
    if (!started) mailbox_->setStatus(st::kError);
    return started;
}

void LNetplay::endNetPlay() {
    if (session_) session_->stop();
    localSlot_ = 0;
}

bool LNetplay::isNetErrorStatus() const {
    return online() && status() == st::kError;
}

int LNetplay::checkNetDesync() const {
    if (!online() || !session_) return 0;
    const NetSessionStatus& s = session_->status();
    return s.lockstepRunning && s.desyncSeen ? 1 : 0;
}

void LNetplay::abortNetSession() {
    resetOnlineGlobals();
    if (!session_) return;
    session_->reset();
    if (isNetSessionActive() && online()) post(net_request::kAbort);
}

void LNetplay::abortToNetExit(NetPlayError otherwise) {
    // A call repeated after the scenes' reset cleared the error keeps the cause found first.
    if (session_ && online()) {
        const NetSessionStatus& record = session_->status();
        if (otherwise == NetPlayError::kOpponentLeft)
            // The versus opponent's departure is why, whatever the session made of it.
            endCause_ = std::int32_t(otherwise);
        else if (record.errorFlag && record.errorKind == std::int32_t(NetPlayError::kRoomBroke) &&
                 session_->room().flags().kickSeen)
            endCause_ = std::int32_t(NetPlayError::kKicked);
        else if (record.errorFlag && record.errorKind != 0)
            endCause_ = record.errorKind;
        else if (record.hostLeft)
            endCause_ = std::int32_t(NetPlayError::kHostLeft);
        else if (record.peerQuit)
            endCause_ = std::int32_t(NetPlayError::kOthersLeft);
        else if (otherwise != NetPlayError::kNone)
            endCause_ = std::int32_t(otherwise);
    }
    host_.playSoundEffect(netplay_session::kSoundCancel);
    host_.clearBusy();
    host_.coverAllScreens();
    if (data_) {
        PlayState& play = data_->play;
        play.net.returnMode = kNoNetReturnMode;
        play.net.forgetSearch();
        if (play.playType == kPlayLeaderboards) play.playType = kPlayNone;
    }
    post(net_request::kAbort);
    host_.requestMode(netplay_session::kModeNetExit);
}

std::int32_t LNetplay::takeEndCause() {
    return std::exchange(endCause_, 0);
}

int LNetplay::pollNetServiceReady() {
    if (!online()) return kDone;
    switch (const std::int32_t s = status()) {
        case st::kIdle:
        case st::kServiceMenu:
        case st::kLoggedOff:
            return kDone;
        case st::kLeftLobby:
            return manager_ && manager_->serviceReady() ? kDone : kWait;
        case st::kError:
            abortNetSession();
            return kWait;
        case st::kLeaving:
        case st::kLoggingOff:
            return kWait;
        default:
            (void)s;
            return kFailed;
    }
}

int LNetplay::pollNetServiceMenu() {
    if (!online()) return kDone;
    switch (status()) {
        case st::kServiceMenu:
            return kDone;
        case st::kLoggingIn:
        case st::kLeaving:
            return kWait;
        case st::kLeftLobby:
            post(net_request::kServiceMenu);
            return kWait;
        default:
            return kFailed;
    }
}

int LNetplay::leaveNetSession() {
    if (!online()) return kDone;
    if (active() && !(manager_ && manager_->running())) {
        session_->stop();
        host_.hideBusy();
        return kDone;
    }
    const std::int32_t s = status();
    int result = kWait;
    if (s == st::kIdle) {
        host_.clearBusy();
        return kDone;
    } else if (s == st::kPlaying || s == st::kPlayingSynced) {
        session_->status().desyncSeen = 0;
        session_->requestLocalLeave();
    } else if (s == st::kRoundOver) {
        session_->status().desyncSeen = 0;
        post(net_request::kRoundQuit);
    } else if (s == st::kResults || s == st::kLeaving) {
    } else if (s == st::kLeftLobby) {
        if (data_->play.connectMode == kConnectLocal)
            endNetPlay();
        else
            host_.hideBusy();
        return kDone;
    } else if (s == st::kError) {
        endNetPlay();
        host_.hideBusy();
        return kDone;
    } else {
        post(net_request::kLeaveRoom);
    }
    showBusyOnce();
    return result;
}

bool LNetplay::requestNetLogoff() {
    if (!online() || data_->play.connectMode != kConnectInternet) return false;
    const std::int32_t s = status();
    if (s >= st::kLoggingIn && s <= 27) {
        post(net_request::kCloseRoom);
        showBusyOnce();
        return true;
    }
    return s >= st::kLoggingOff && s <= st::kError;
}

int LNetplay::waitNetLogoff() {
    if (!online() || data_->play.connectMode != kConnectInternet || !manager_ ||
        !manager_->running())
        return kDone;
    const std::int32_t s = status();
    if (s >= st::kLoggingIn && s <= 27) {
        post(net_request::kCloseRoom);
        showBusyOnce();
        return kWait;
    }
    if (s == st::kLoggingOff) {
        showBusyOnce();
        return kWait;
    }
    if (s == st::kLoggedOff) {
        host_.clearBusy();
        return kDone;
    }
    if (s == st::kError) abortToNetExit();
    return kDone;
}
