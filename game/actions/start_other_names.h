// Second names of existing starts: where the enemy action sets name a start the fighters' or the
// shared code already has under another name, the other name is an alias of the one descriptor
// or function (one line each, sorted). Constant data.
#pragma once

#include "game/actions/action_starts.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action142_anim2210_stop_turn_after.h"

inline constexpr const LStart& baa_startAction65Anim2010TurnStop = startAction65Anim2010TurnStop;
inline constexpr void (&startAction65Anim2010TurnAim)(LCharacter&, float) =
    startAction65Anim2010AlwaysTurnStopAimed;
inline constexpr const LStart& startAction142Anim2210StopTurn = startAction142Anim2210StopTurnAfter;
inline constexpr const LStart& startAction147Anim2510StopTurn = startAction147Anim2510StopTurnAfter;
