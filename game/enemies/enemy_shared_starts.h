// Starts that several enemy action sets share and that no fighter or earlier enemy set defined,
// one per line in action-number order; where a set names an existing start of the camera-target
// melee set differently (its "Turn" is that set's turn after the numbers), the line names that
// descriptor again. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/enemies/empty_ghost_starts.h"

inline constexpr const LStart& startAction80Anim4020Turn = startAction80Anim4020TurnAfter;
inline constexpr LStart startAction156Anim2610StopTurn{156, 2610, kStartStop | kStartTurnAfter};
inline constexpr LStart startAction157Anim2620Turn{157, 2620, kStartTurnAfter};
inline constexpr LStart startAction158Anim2630Turn{158, 2630, kStartTurnAfter};
inline constexpr const LStart& startAction163Anim3420Turn = startAction163Anim3420TurnAfter;
inline constexpr const LStart& startAction164Anim3430Turn = startAction164Anim3430TurnAfter;
inline constexpr const LStart& startAction175Anim4120Turn = startAction175Anim4120TurnAfter;
inline constexpr const LStart& startAction176Anim4130Turn = startAction176Anim4130TurnAfter;
