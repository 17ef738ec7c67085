/*
 * Helpers for menus lying over a running stage: one tells from the host's state whether the menu
 * must close, the other clears what a quest run leaves behind.
 */
#include "game/menus/stage_menu_host.h"

namespace stage_menu_host {
constexpr int kPhasePlaying = 2;
constexpr int kNetGameLost = 30;

bool isVersus(int playType) {
    return playType >= 12 && playType <= 14;
}
bool isQuest(int playType) {
    return (playType >= 1 && playType <= 4) || (playType >= 6 && playType <= 10);
}
}  // namespace stage_menu_host

bool shouldLeaveStageMenu(const LStageMenuHost& host) {
    using namespace stage_menu_host;
    const int type = host.playType();
    if (host.stageModeExists() && (isVersus(type) || isQuest(type))) {
        const int phase = isVersus(type) ? host.versusPhase() : host.questPhase();
        // Play types outside both groups, such as 5 and 11, skip this test and leave only through
        // the lost online game below.
        if (host.stageFinishRequested() || phase != kPhasePlaying) return true;
    }
    return host.connectMode() != 0 && host.netErrorStatus() == kNetGameLost;
}

void discardQuestRun(LStageMenuHost& host) {
    host.clearStageCommands();
    host.clearQuestResults();
    host.stopNarration();
}
