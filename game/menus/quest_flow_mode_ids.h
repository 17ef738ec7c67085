// The ids of the game modes the quest flow's menus lead to that the mode table does not name.
#pragma once

inline constexpr int kModeTitleDebug = 1;
inline constexpr int kModeSetting = 4;
inline constexpr int kModeSelectChara = 10;
inline constexpr int kModeEquip = 13;
inline constexpr int kModeOption = 15;
inline constexpr int kModeMatchingTopMenu = 18;
