// The kinds of play the play state's play type names, as the game asks about them.
#pragma once

// 1-4 offline quests and 6-10 online quests.
constexpr bool isQuestPlay(int playType) {
    return (playType >= 1 && playType <= 4) || (playType >= 6 && playType <= 10);
}
constexpr bool isOnlineQuestPlay(int playType) {
    return playType >= 6 && playType <= 10;
}
constexpr bool isVersusPlay(int playType) {
    return playType >= 12 && playType <= 14;
}
// Versus without the ranked kind 14.
constexpr bool isStandardVersusPlay(int playType) {
    return playType == 12 || playType == 13;
}
