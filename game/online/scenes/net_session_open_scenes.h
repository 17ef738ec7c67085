// The first scenes of the game-session level. The session select opens the session context's
// lobby flags and the scene tick thread once a lobby exists, then hands the host (status 4) to
// the session creating and a guest (status 9) to the join. The session creating starts the
// host's peer session of the lobby this user owns.
#pragma once

#include <cstdint>

#include "game/online/scenes/net_session_scene_base.h"

class LNetSessionSelectScene final : public LNetSessionSceneBase {
public:
    explicit LNetSessionSelectScene(LNetSessionSceneHost& host)
        : LNetSessionSceneBase(NetSceneId::kSelectNetZSession, host) {}
    void enter() override;
    NetScene* update() override;
};

class LNetSessionCreatingScene final : public LNetSessionSceneBase {
public:
    enum Result : std::int32_t { kUnknown = 0, kOpened = 1, kFailed = 2 };

    explicit LNetSessionCreatingScene(LNetSessionSceneHost& host)
        : LNetSessionSceneBase(NetSceneId::kSessionCreating, host) {}
    void enter() override;
    NetScene* update() override;
    Result result() const { return result_; }

private:
    Result result_ = kUnknown;
};
