// The updates that several enemy and townsfolk types share, under the names those types use:
// second names for the soldiers' updates (one function, two names) and the shared updates of
// their own. One entry a line, in action-number order; the shapes they are built from last.
// Main thread only.
//
//   constexpr LActionRow kRows[] = {{186, e_soldier_zako_updatePowerUp186}};
#pragma once

#include "game/actions/action_table.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_descriptor.h"
#include "game/enemies/soldier_common.h"

class LCharacter;

// The standard ground update ending in startAction125Anim2220.
inline constexpr LActionUpdate updateActionThenAction125 = updateActionThen<startAction125Anim2220>;
inline constexpr auto& e_soldier_zako_updatePowerUp186 = updateSoldierPowerUp186;
inline constexpr auto& updateActionThenAction192Dash = e_soldier_updateAction191;
inline constexpr auto& e_soldier_updateDash192 = e_soldier_updateLunge192;
inline constexpr auto& e_soldier_zako_updateRush192 = updateSoldierStepBack192;
inline constexpr auto& updateActionThenAction194 = updateSoldierAction193;
inline constexpr auto& e_soldier_zako_updateAction194 = updateSoldierLunge194;

// The air arc without a landing test (the input windows first), then next at the animation's
// end; and the air arc that starts next once it is on the ground. Both start with the re-entry
// test.
void updateAirArcThenStart(LCharacter& c, const LStart& next);
void updateAirArcLandThenStart(LCharacter& c, const LStart& next);

// The whirls' pull (the bat's and the tree's 148): every character of another team within 12 is
// drawn along x toward the character (strength 0.05), and the lock-on target, when it is a
// character more than 0.15 away along x, moves 0.05 toward it.
void pullInAllAround(LCharacter& c);
