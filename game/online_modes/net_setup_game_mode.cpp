/*
 * Runs the set-up as a state machine that update advances by one step per call. A state does its
 * one action and returns 0, so the next state runs on the following call. The two waiting states
 * ask a netplay helper for its answer each time and stay where they are while it says wait. A
 * return of 1 ends the mode, after a successor was requested or abortToNetExit was called.
 */
#include "game/online_modes/net_setup_game_mode.h"

#include "game/netplay/netplay.h"
#include "game/save/game_data.h"

namespace net_setup_game_mode {
constexpr int kModeNetExit = 20;
}  // namespace net_setup_game_mode

int LGameMode_net_setupGame::update() {
    // A finished step returns before the error check, so an error status cannot abort over the
    // successor just requested.
    if (step() != 0) return 1;
    if (netplay_.online() && netplay_.isNetErrorStatus()) {
        netplay_.abortToNetExit();
        return 1;
    }
    return 0;
}

// One state of the table; 1 when the mode is done.
int LGameMode_net_setupGame::step() {
    using namespace net_result;
    switch (state_) {
        case kStateStart:
            state_ = kStateReady;
            return 0;
        case kStateReady:
            netplay_.sendNetReady();
            state_ = kStateWaitStart;
            return 0;
        case kStateWaitStart:
            switch (netplay_.waitNetGameStart()) {
                case kDone:
                    state_ = kStateBuildParty;
                    return 0;
                case kWait:
                    return 0;
                default:
                    netplay_.abortToNetExit();
                    return 1;
            }
        case kStateBuildParty:
            switch (netplay_.buildPartyFromRoom()) {
                case kDone:
                    state_ = kStateStage;
                    return 0;
                case kWait:
                    return 0;
                case kBackToRoom:
                    netplay_.host().coverAllScreens();
                    netplay_.host().requestMode(net_setup_game_mode::kModeNetExit);
                    return 1;
                default:
                    netplay_.abortToNetExit();
                    return 1;
            }
        default: {
            const LGameData* data = netplay_.gameData();
            // Without game data the stage asked for is 0.
            netplay_.host().requestStageMode(data ? data->play.chosenStage : 0);
            return 1;
        }
    }
}
