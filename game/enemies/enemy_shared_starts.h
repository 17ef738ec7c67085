// The starts that several enemy action sets share and no fighter has, as descriptors under their
// full names (sorted by action number); a name that another room already holds is an alias of
// that descriptor. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/enemies/empty_ghost_starts.h"

inline constexpr const LStart& startAction142Anim2210Turn = startAction142Anim2210TurnAfter;
inline constexpr LStart startAction156Anim2610StopTurn{156, 2610, kStartStop | kStartTurnAfter};
inline constexpr LStart startAction157Anim2620Turn{157, 2620, kStartTurnAfter};
inline constexpr LStart startAction158Anim2630Turn{158, 2630, kStartTurnAfter};
