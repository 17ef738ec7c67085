// The first scene of network play (11): connects the matchmaking client and logs it in, one
// step per drawn frame, then hands on to the service menu, or to the error scene when a job
// was refused or failed or the service is not up (the session then records the lobby directory
// lost, unless a fatal error came first).
#pragma once

#include "game/online/scenes/net_service_scene.h"

class NetSceneNgsLogin final : public NetServiceScene {
public:
    explicit NetSceneNgsLogin(NetServiceSceneShared& shared)
        : NetServiceScene(NetSceneId::kNgsLogin, shared) {}
    void enter() override;
    NetScene* update() override;

    int step() const { return step_; }
    bool failed() const { return failed_; }
    bool done() const { return done_; }

private:
    // Waits out a busy client, then fails on a non-zero result; false while busy.
    bool jobEnded();

    int step_ = 0;  // 0..5
    bool failed_ = false;
    bool done_ = false;
};
