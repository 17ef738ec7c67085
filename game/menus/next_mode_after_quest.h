// The mode that follows a finished quest (after its result and level-up screens): the boot logo
// after the ending of the story, the equipment after a campaign quest, the quest select after
// the other single-play kinds, the quest select, the play-mode select or the network entry after
// an online quest; the versus results choose for themselves. On the way, while the shop is open
// (medal flag 7), a draw below 0.7 of the save data's random generator restocks the shop. Main
// thread only.
#pragma once

#include "game/app/game_mode_table.h"
#include "game/save/play_state.h"

class GameApp;
struct LGameData;

struct LAfterQuest {
    int mode = kNoGameMode;  // none: the versus results choose
    bool stopMusic = false;  // the music stops with a short fade first
};

// Decides, clearing the title return flag and the invitation flag it reads and setting the
// restock and research flags it writes.
LAfterQuest decideModeAfterQuest(LGameData& data, LNetReturnFlags& net);
// Decides (with the play state's network return flags) and requests the mode from the
// application.
void nextModeAfterQuest(GameApp& app);
