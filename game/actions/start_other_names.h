// Second names of existing starts: some action sets name a start by the order of its steps
// ("StopTurn": stop, then face the held direction) or by what it aims at. One start, two names:
// each line here only names an existing descriptor or function again. Constant data.
#pragma once

#include "game/actions/action_starts.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action142_anim2210_stop_turn_after.h"

inline constexpr const LStart& startAction142Anim2210StopTurn = startAction142Anim2210StopTurnAfter;
inline constexpr const LStart& startAction147Anim2510StopTurn = startAction147Anim2510StopTurnAfter;
inline constexpr auto& startAction65Anim2010TurnAim = startAction65Anim2010AlwaysTurnStopAimed;
