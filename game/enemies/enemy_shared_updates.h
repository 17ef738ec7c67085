// The updates that several enemy and townsfolk types share, under the names those types use:
// second names for the soldiers' updates (one function, two names) and the shared updates of
// their own. One entry a line, in action-number order. Main thread only.
//
//   constexpr LActionRow kRows[] = {{186, e_soldier_zako_updatePowerUp186}};
#pragma once

#include "game/actions/action_table.h"
#include "game/enemies/soldier_common.h"

class LCharacter;

inline constexpr auto& e_soldier_zako_updatePowerUp186 = updateSoldierPowerUp186;
inline constexpr auto& updateActionThenAction192Dash = e_soldier_updateAction191;
inline constexpr auto& e_soldier_updateDash192 = e_soldier_updateLunge192;
inline constexpr auto& e_soldier_zako_updateRush192 = updateSoldierStepBack192;
inline constexpr auto& updateActionThenAction194 = updateSoldierAction193;
inline constexpr auto& e_soldier_zako_updateAction194 = updateSoldierLunge194;
