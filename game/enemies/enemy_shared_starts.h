// The starts that several enemy action sets share and the fighters do not have, as descriptors
// under their full names, sorted by action number. "StopTurn" stops, then faces the held
// direction (right wins). Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

inline constexpr LStart optionring_startAction65Anim2010Stop{65, 2010, kStartStop};
inline constexpr LStart startAction156Anim2610StopTurn{156, 2610, kStartStop | kStartTurnAfter};
inline constexpr LStart startAction174Anim4110Stop{174, 4110, kStartStop};
