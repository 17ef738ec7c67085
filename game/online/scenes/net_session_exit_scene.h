// The scene that tears the game session down (status 19), in phases a few updates apart:
//   0 one update;
//   1 the lock-step left; a host with others still in the room tells them it closes;
//   2 a guest that saw the round end waits up to 300 updates for the host's close, then the
//     peer session ends;
//   3 the lobby left, the session's handlers let go and the session context closed;
//   4 the session record reset, the tick thread stopped and the lobby flags released; on to
//     the lobby exit.
#pragma once

#include <cstdint>
#include <memory>

#include "game/online/peer/net_call_context.h"
#include "game/online/scenes/net_session_scene_base.h"

class LNetSessionExitScene final : public LNetSessionSceneBase {
public:
    static constexpr std::int32_t kHostCloseWaitMax = 300;

    explicit LNetSessionExitScene(LNetSessionSceneHost& host)
        : LNetSessionSceneBase(NetSceneId::kExitNetZSession, host) {}
    void enter() override;
    NetScene* update() override;
    void leave() override;

    std::int32_t phase() const { return phase_; }
    std::int32_t retries() const { return retries_; }

private:
    // The service is up and the session's lobby open.
    bool open();
    // Phases 1 and 2: true when the phase waits (stay), false to go on at once.
    bool leaveLockStep();
    bool endPeerSession();
    void closeContext();
    NetScene* finish();
    void releaseContext();

    std::int32_t phase_ = 0;
    std::int32_t wait_ = 0;
    std::int32_t retries_ = 0;
    std::shared_ptr<LNetCallContext> closeContext_;
};
