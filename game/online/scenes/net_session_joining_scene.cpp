/*
 * Runs a guest's join of the host's peer session as a call watched from update(). enter() starts
 * the call on a fresh joinContext_; update() gathers leave requests, errors and the time-out, and
 * onState() turns them with the call's state into the next scene. A cancel marks the call failed,
 * so the exit follows one update later.
 */
#include "game/online/scenes/net_session_joining_scene.h"

#include "game/online/peer/peer_session.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"

void LNetSessionJoiningScene::enter() {
    host().raiseBusy();
    mailbox().setStatus(net_status::kJoiningSession);
    NetScene::enter();
    // The same scene object is entered again for a later join, so the last one's flags must go
    // first.
    cancelled_ = false;
    started_ = false;
    joinContext_ = std::make_shared<LNetCallContext>(kJoinTimeoutMs);
    protocolContext_ = std::make_shared<LNetCallContext>();
    LPeerSession* peer = host().peerSession();
    if (peer && matchmaking())
        started_ = peer->joinGuestSession(joinContext_, host().lobbyToJoin());
    // With started_ false the first update() goes straight to the error scene.
    if (!started_) {
        status().setError(NetPlayError::kRoomBroke);
        status().hostLeft = 1;
    }
}

void LNetSessionJoiningScene::cancelJoin() {
    if (LPeerSession* peer = host().peerSession()) peer->cancelConnect(joinContext_);
    joinContext_->setState(LNetCallState::Failed);
}

NetScene* LNetSessionJoiningScene::update() {
    if (!joinContext_ || !protocolContext_ || !started_) return errorTarget();
    firstUpdateOfFrame();
    bool leaveWanted = !usable();
    const std::int32_t request = mailbox().request();
    if (request == net_request::kLeaveRoom || request == net_request::kCloseRoom) {
        // kLeaveRoom is taken out of the mailbox here, while kCloseRoom stays set.
        if (request == net_request::kLeaveRoom) mailbox().clearRequestIf(request);
        resetOnlineGlobals();
        leaveWanted = true;
    }
    const bool errored = status().errorFlag != 0;
    // The layer fails a join past its time-out as it receives; a join whose receiver is quiet
    // fails here the same way.
    if (joinContext_->poll(host().nowMs()) < 0) {
        if (LPeerSession* peer = host().peerSession()) peer->cancelConnect(joinContext_);
        joinContext_->setState(LNetCallState::Failed);
    }
    return onState(joinContext_->state(), leaveWanted || errored, errored);
}

NetScene* LNetSessionJoiningScene::onState(LNetCallState state, bool leaveWanted, bool errored) {
    switch (state) {
        case LNetCallState::Idle:
            if (errored) return errorTarget();
            return leaveWanted ? exitTarget() : this;
        case LNetCallState::Pending:
            if (leaveWanted && !cancelled_) {
                // Lets the cancel run once, and tells the Failed case of the next update to take
                // the exit instead of the error scene.
                cancelled_ = true;
                host().raiseFatalNetworkFlag();
                cancelJoin();
            }
            return this;
        case LNetCallState::Succeeded:
            if (errored) return errorTarget();
            return leaveWanted ? exitTarget() : sceneOf(NetSceneId::kSessionParticipant);
        case LNetCallState::NotSent:
            if (host().serviceMode() != 1) recordNetworkError();
            return errorTarget();
        case LNetCallState::Failed:
            if (cancelled_) {
                host().raiseFatalNetworkFlag();
                return exitTarget();
            }
            status().setError(NetPlayError::kRoomBroke);
            return errorTarget();
    }
    return errorTarget();
}

void LNetSessionJoiningScene::leave() {
    NetScene::leave();
    // NetworkManager::stop() can leave this scene in mid-join. The cancel must come before the
    // resets, since cancelJoin() dereferences joinContext_.
    if (joinContext_ && joinContext_->state() == LNetCallState::Pending) {
        host().raiseFatalNetworkFlag();
        cancelJoin();
    }
    joinContext_.reset();
    protocolContext_.reset();
    // Pairs with the raiseBusy() of enter(), which runs even when the join does not start.
    host().lowerBusy();
}
