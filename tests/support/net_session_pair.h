// The test pair 13/14 of the session level: 13 hands status 4 on to the host's set-up scene and
// 9 to the guest's, 14 goes straight on to the lobby exit. With the hand-over scenes, which only
// wait for a leave request, the service scenes run to the session level and back out again
// without the session level's own work. Registered for the objects' lives; main thread, while
// network play is stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "game/online/lobby/net_room_entry.h"
#include "game/online/scenes/net_scene.h"
#include "game/online/session/net_session_seams.h"

namespace net_session_pair {

// The game's side of a step, never reached by the service scenes but for the lock-step.
class QuietGame : public LNetGameHost {
public:
    bool sharedInputFlag() const override { return false; }
    std::uint32_t randomState() const override { return 1; }
    void seedRandom(std::uint32_t) override {}
    std::uint32_t drawRandom() override { return 1; }
    std::uint32_t engineRandomState() const override { return 1; }
    std::uint64_t stateHash() const override { return 0; }
    void showBusyIndicator(bool) override {}
    RInput* portInput(int) override { return nullptr; }
};

class SessionPairScenes {
public:
    SessionPairScenes();
    ~SessionPairScenes();
    NetScene& select() { return *select_; }
    NetScene& exit() { return *exit_; }

private:
    std::unique_ptr<NetScene> select_;
    std::unique_ptr<NetScene> exit_;
};

// The host's and the guest's set-up scenes: each waits for a leave request.
class HandOverScenes {
public:
    HandOverScenes();
    ~HandOverScenes();

private:
    std::unique_ptr<NetScene> host_;
    std::unique_ptr<NetScene> guest_;
};

// A player's own room for these tests: two players of the game mode, password 5, grades 1 to 3,
// nearby lobbies, hosted under the name (cut to the entry's length).
NetRoomEntry ownRoomOfTwo(std::u16string_view hostName, std::uint8_t gameMode);

}  // namespace net_session_pair
