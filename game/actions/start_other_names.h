// Other names of existing starts: some types' code knows a start by a second name, and both
// names run the one descriptor. One line each, sorted. Constant data.
#pragma once

#include "game/actions/start_action156_anim2610_stop_turn_after.h"

inline constexpr const LStart& startAction156Anim2610StopTurn = startAction156Anim2610StopTurnAfter;
