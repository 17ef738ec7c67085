// Second names of existing starts: some action sets name a start by what it does in another
// order of words ("StopTurn" for stop-then-face, "TurnAim" for the aimed first attack). Each line
// makes the second name refer to the one descriptor or function, so that a grep for either name
// finds the same start. Constant data; the functions run on the main thread.
#pragma once

#include "game/actions/action_starts.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action142_anim2210_stop_turn_after.h"

inline constexpr const LStart& baa_startAction65Anim2010TurnStop = startAction65Anim2010TurnStop;
inline constexpr const LStart& startAction142Anim2210StopTurn = startAction142Anim2210StopTurnAfter;
inline constexpr const LStart& startAction143Anim2220Turn = startAction143Anim2220TurnAfter;
inline constexpr auto& startAction65Anim2010TurnAim = startAction65Anim2010AlwaysTurnStopAimed;
