// Which family a play type (LPlayType's values) belongs to: versus, online quest or offline
// quest. Pure; any thread.
#pragma once

inline bool isVersus(int playType) {
    return playType >= 12 && playType <= 14;
}
inline bool isOnlineQuest(int playType) {
    return playType >= 6 && playType <= 10;
}
inline bool isOfflineQuest(int playType) {
    return playType >= 1 && playType <= 4;
}
