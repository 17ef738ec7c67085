// The error scene (1): network play failed. It leaves the game and the client's lobby, turns a
// recorded network error into the fatal flag (so the exit path logs off), and waits for the
// game to abort (request 24), which leads to the session exit.
#pragma once

#include "game/online/scenes/net_service_scene.h"

class NetSceneError final : public NetServiceScene {
public:
    explicit NetSceneError(NetServiceSceneShared& shared)
        : NetServiceScene(NetSceneId::kError, shared) {}
    void enter() override;
    void leave() override;
    NetScene* update() override;

    int step() const { return step_; }

private:
    int step_ = 0;  // 0 leave the lobby, 1 settle the error, 2 wait for the abort
};
