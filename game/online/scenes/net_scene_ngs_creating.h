// The host creates its lobby (8): once the search pacing allows, the own room entry becomes
// the lobby's data; the scene waits for the job and hands on to the session level. A refused
// or failed creation records a network error and goes to the error scene; one the directory
// never answered (or a service gone down) says so in the session's error.
#pragma once

#include <cstdint>

#include "game/online/scenes/net_service_scene.h"

class NetSceneNgsCreating final : public NetServiceScene {
public:
    explicit NetSceneNgsCreating(NetServiceSceneShared& shared)
        : NetServiceScene(NetSceneId::kNgsCreating, shared) {}
    void enter() override;
    NetScene* update() override;

    bool created() const { return created_; }
    bool failed() const { return failed_; }
    bool waiting() const { return waiting_; }

private:
    void createLobby();

    bool created_ = false;
    bool failed_ = false;
    bool unanswered_ = false;  // the failed creation never reached the directory
    bool waiting_ = false;
    std::uint64_t jobId_ = 0;
};
