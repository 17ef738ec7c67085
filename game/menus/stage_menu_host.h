// What the menus over quest play (pause, retry, online quit) need from the application beyond
// the menu context: sound channels and narration, the play state and the stage mode, the modes to
// ask for, the confirmation dialogs, the quest's collected results and leaving an online game. The
// application installs its implementation; the tests give their own. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/menus/menu_context.h"

class LStageMenuHost : public LMenuContext {
public:
    virtual void stopAllSoundEffects() = 0;
    virtual void stopAllCharacterVoices() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void pauseNarration() = 0;
    virtual void resumeNarration() = 0;
    virtual void stopNarration() = 0;

    virtual int playType() const = 0;
    virtual int connectMode() const = 0;  // 0 offline, 2 internet
    virtual int roomRole() const = 0;     // 1: host
    virtual bool offlinePlay() const = 0;
    virtual int pauseState() const = 0;
    // The stage mode: whether it exists, its finish is asked, its quest and versus phases (2:
    // playing) and its stage number.
    virtual bool stageModeExists() const = 0;
    virtual bool stageFinishRequested() const = 0;
    virtual int questPhase() const = 0;
    virtual int versusPhase() const = 0;
    virtual int stageNumber() const = 0;
    // The network scene's error status (30: the game is lost).
    virtual int netErrorStatus() const = 0;

    virtual void requestGameMode(int id, int stage) = 0;
    virtual void requestStageMode(int stage) = 0;
    // Asks the current mode and every stacked sub-mode to finish.
    virtual void finishAllModes() = 0;

    // The quest's collected results and the stage's queued commands.
    virtual void clearStageCommands() = 0;
    virtual void clearQuestResults() = 0;

    // Online: the session flags that let the host leave, leaving (true when it must be waited
    // for), the leave's end, and the record of an internet game.
    virtual bool hostMayLeave() const = 0;
    virtual bool leaveNetGame() = 0;
    virtual bool isNetLeaveDone() const = 0;
    virtual void markOnlineGameFinishedAndSave() = 0;
};

// The confirmations' answers come back once the dialog closes by itself: when the stage ended
// under a menu, or the online game was lost.
bool shouldLeaveStageMenu(const LStageMenuHost& host);
// Drops the quest's queued commands and collected results and stops the narration.
void discardQuestRun(LStageMenuHost& host);
