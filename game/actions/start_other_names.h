// Other names of existing starts: the enemy and townsfolk types name some shared starts by the
// scheme where "Turn" after the numbers faces the held direction after the start and "StopTurn"
// stops first and faces after; each such name is the existing start under a second name, never
// a copy. One alias a line, sorted by name. Constant data.
//
//   start(c, startAction142Anim2210StopTurn);        // the same descriptor as ...StopTurnAfter
//   startAction65Anim2010TurnAim(c, 1.44f);          // the aimed jab
#pragma once

#include "game/actions/action_starts.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action142_anim2210_stop_turn_after.h"
#include "game/actions/start_action156_anim2610_stop_turn_after.h"

inline constexpr const LStart& baa_startAction65Anim2010TurnStop = startAction65Anim2010TurnStop;
inline constexpr auto& startAction65Anim2010TurnAim = startAction65Anim2010AlwaysTurnStopAimed;
inline constexpr const LStart& startAction142Anim2210StopTurn = startAction142Anim2210StopTurnAfter;
inline constexpr const LStart& startAction143Anim2220Turn = startAction143Anim2220TurnAfter;
inline constexpr const LStart& startAction147Anim2510StopTurn = startAction147Anim2510StopTurnAfter;
inline constexpr const LStart& startAction156Anim2610StopTurn = startAction156Anim2610StopTurnAfter;
