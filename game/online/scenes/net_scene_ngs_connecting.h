// The guest finds and joins a lobby (9). On entry it searches (status 5); the rooms found are
// posted (6) and offered (7) until the game repeats the search (request 2) or chooses a room
// to join (request 3: status 9 while the join runs). A joined lobby hands on to the session
// level; a failed join leaves status 30 until the game asks to leave. A search the lobby
// directory did not answer (none could be reached, or its connection broke) counts as the
// service down: the session records the lost directory and the scene hands over to the error
// scene, where a search the directory answered posts its rooms, however few.
#pragma once

#include <cstdint>

#include "game/online/scenes/net_service_scene.h"

class NetSceneNgsConnecting final : public NetServiceScene {
public:
    explicit NetSceneNgsConnecting(NetServiceSceneShared& shared)
        : NetServiceScene(NetSceneId::kNgsConnecting, shared) {}
    void enter() override;
    NetScene* update() override;

    bool joined() const { return joined_; }
    bool failed() const { return failed_; }
    bool waiting() const { return waiting_; }

private:
    // The finished job's result: the rooms of a search (true: posted), or a join's outcome.
    bool takeJobResult(std::int32_t result);
    // Acts on the status and the pending request.
    void step();
    void joinChosenRoom();
    void failJoin();
    // Starts a search once the pacing allows; a refused one posts no rooms (status 6).
    void startSearch();

    bool joined_ = false;
    bool failed_ = false;
    bool waiting_ = false;
    bool directoryLost_ = false;  // the last search's job ended without the directory's answer
    std::uint64_t jobId_ = 0;
};
