// The game set-up mode (game mode 23): the bridge from the room to the stage. Every player
// enters it when the session scenes report the game's start: it sends this machine's ready,
// waits for every peer, builds the party from the room table and requests the stage mode on the
// room's stage, every machine the same number of steps after its wait ended. Any failure ends
// online play through the network exit (abortToNetExit); a session back in the room covers the
// screens and goes to the network exit. It draws nothing: the screens stay covered from the room
// and the busy indicator turns while it waits. Borrows the netplay helpers for its life. Main
// thread only.
#pragma once

#include "game/app/mode.h"

class LNetplay;

class LGameMode_net_setupGame final : public LGameMode {
public:
    static constexpr int kStateStart = 0, kStateReady = 100, kStateWaitStart = 110,
                         kStateBuildParty = 120, kStateStage = 1000;

    explicit LGameMode_net_setupGame(LNetplay& netplay) : netplay_(netplay) {}

    void start() override { state_ = kStateStart; }
    // 1 once the mode has requested its successor or given up.
    int update() override;

    int state() const { return state_; }

private:
    int step();

    LNetplay& netplay_;
    int state_ = kStateStart;
};
