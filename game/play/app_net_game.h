// The game's side of the session record's steps over the running application: the game generator
// of the world the stage steps with (the mode machine's), which every machine seeds from the room
// host's state and the frame check reads, the engine generator the host draws its shared values
// from, the same world's hash, the application's busy indicator and the input ports. Main thread,
// apart from the hash the scene tick may trace.
#pragma once

#include "game/online/session/net_session_seams.h"
#include "game/play/netplay_app_host.h"

class GameApp;
class LStageWorld;

class LAppNetGame final : public LNetGameHost {
public:
    explicit LAppNetGame(GameApp& app) : app_(app), helpers_(&app) {}

    // Set while a sub-mode (a dialog or menu) is stacked on this machine: its keys answer it,
    // not the player's fighter.
    bool sharedInputFlag() const override;
    std::uint32_t randomState() const override;
    void seedRandom(std::uint32_t state) override;
    std::uint32_t drawRandom() override;
    std::uint32_t engineRandomState() const override;
    std::uint64_t stateHash() const override;
    void showBusyIndicator(bool shown) override;
    RInput* portInput(int port) override;

private:
    LStageWorld& world() const;

    GameApp& app_;
    // The same busy indicator the netplay helpers reach.
    mutable LNetplayAppHost helpers_;
};
