// The guest's join of the host's peer session (status 8). The join is a call of the peer
// session layer on joinContext, given 45 s; the scene shows the busy indicator while it lives.
//
// The join's states are the layer's (net_call_context.h): 0 idle, 1 pending, 2 joined, 3 not
// sent, 4 failed. State 4 is a cancel when this scene cancelled the join (a leave or an error
// while it ran: the fatal flag is raised, so the exit logs off), and otherwise a failure or the
// layer's time-out, which ends online play with the room broken (error 2).
#pragma once

#include <memory>

#include "game/online/peer/net_call_context.h"
#include "game/online/scenes/net_session_scene_base.h"

class LNetSessionJoiningScene final : public LNetSessionSceneBase {
public:
    static constexpr std::int64_t kJoinTimeoutMs = 45000;

    explicit LNetSessionJoiningScene(LNetSessionSceneHost& host)
        : LNetSessionSceneBase(NetSceneId::kSessionJoining, host) {}
    void enter() override;
    NetScene* update() override;
    void leave() override;

    bool started() const { return started_; }
    bool cancelled() const { return cancelled_; }

private:
    // Takes the join from the layer under its call lock, so the receiver never completes it
    // afterwards, and marks it failed.
    void cancelJoin();
    NetScene* onState(LNetCallState state, bool leaveWanted, bool errored);

    std::shared_ptr<LNetCallContext> joinContext_;
    std::shared_ptr<LNetCallContext> protocolContext_;
    bool cancelled_ = false;
    bool started_ = false;
};
