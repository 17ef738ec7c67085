// The game's side of the session record's steps over the running application: the generator every
// machine seeds from the room host's state (the save data's shared one, as the netplay helpers draw
// from), the stage world's hash, the application's busy indicator and the input ports. Main thread,
// apart from the hash the scene tick may trace.
#pragma once

#include "game/online/session/net_session_seams.h"
#include "game/play/netplay_app_host.h"

class GameApp;

class LAppNetGame final : public LNetGameHost {
public:
    explicit LAppNetGame(GameApp& app) : helpers_(&app) {}

    // The application keeps no shared-input flag: a stacked sub-mode reads port 7 on its own.
    bool sharedInputFlag() const override { return false; }
    std::uint32_t randomState() const override;
    void seedRandom(std::uint32_t state) override;
    std::uint32_t drawRandom() override;
    std::uint64_t stateHash() const override;
    void showBusyIndicator(bool shown) override;
    RInput* portInput(int port) override;

private:
    // The same busy indicator and generator the netplay helpers reach.
    mutable LNetplayAppHost helpers_;
};
