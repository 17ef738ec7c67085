// The network exit mode (game mode 20): where every stretch of online play ends. It credits the
// gold won, leaves the game and the room, logs off when no play type is left, shows the medal
// notices, saves when the save data changed, asks the platform's web service whether it answers
// (a game left without an answer stays counted as not finished in the disconnection rate) and
// requests the next mode from the play type and what the other online modes left for it.
// When online play ended on an error (abortToNetExit kept why), the player is told why in one
// message that stays until closed, once the game and the room are left.
// Borrows the netplay helpers and the host for its life. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/app/mode.h"

class LNetplay;
class LOnlineModeHost;
struct LGameData;

class LGameMode_net_exit final : public LGameMode {
public:
    static constexpr int kStateLeaveGame = 0, kStateLeaveSession = 1, kStateLogoff = 2,
                         kStateWaitLogoff = 3, kStateEndPlay = 4, kStateMedals = 5,
                         kStateSaveCheck = 50, kStateSaveNotice = 51, kStateSave = 52,
                         kStateNextMode = 100;

    LGameMode_net_exit(LNetplay& netplay, LOnlineModeHost& host) : netplay_(netplay), host_(host) {}

    void start() override;
    void finish() override;
    int update() override;

    int state() const { return state_; }

private:
    int step();
    void finishOnline();

    LNetplay& netplay_;
    LOnlineModeHost& host_;
    int state_ = kStateLeaveGame;
    int wait_ = 0;            // steps
    std::int32_t cause_ = 0;  // why online play ended (NetPlayError); 0 once told or none
};

// What the player is told when online play ended for `cause` (NetPlayError); empty for no error
// or an unknown one.
std::u16string_view netEndMessage(std::int32_t cause, bool japanese);

// Credits the pending gold of an online game (the sum kept at 99,999,999); true when it changed
// the save data.
bool creditPendingGold(LGameData& data);
// The mode after the network exit for the play state's play type and return flags; resets the
// flags as the exit leaves them.
int nextModeAfterNetExit(LGameData& data);
