// The lobby exit (10): leaves the client's lobby, lets six updates pass for the leave to
// reach the service, then waits at status 20 for the game: back to the service menu (request
// 23) or log off (22). A fatal error or a service that went down logs off at once.
#pragma once

#include "game/online/scenes/net_service_scene.h"

class NetSceneExitNgsSession final : public NetServiceScene {
public:
    static constexpr int kLeaveWaitUpdates = 6;

    explicit NetSceneExitNgsSession(NetServiceSceneShared& shared)
        : NetServiceScene(NetSceneId::kExitNgsSession, shared) {}
    void enter() override;
    NetScene* update() override;

    int step() const { return step_; }

private:
    int step_ = 0;  // 0 leave, 1 wait for the game
    int wait_ = 0;  // updates to skip
};
