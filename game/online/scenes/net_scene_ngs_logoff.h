// The last scene of network play (12): after five updates for the lobby to settle it leaves
// the lobby, logs the client out and disconnects it, then posts status 29; the update after the
// log-out (the client no longer logged in), or any with the fatal flag, ends network play.
#pragma once

#include "game/online/scenes/net_service_scene.h"

class NetSceneNgsLogoff final : public NetServiceScene {
public:
    static constexpr int kSettleUpdates = 5;

    explicit NetSceneNgsLogoff(NetServiceSceneShared& shared)
        : NetServiceScene(NetSceneId::kNgsLogoff, shared) {}
    void enter() override;
    NetScene* update() override;

    int step() const { return step_; }

private:
    int step_ = 0;  // 0 leave, 1 log out, 2 disconnect, 3 logged off
    int wait_ = 0;  // updates to skip
};
