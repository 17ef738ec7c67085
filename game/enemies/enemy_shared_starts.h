// The starts that several enemy and townsfolk types share, under the names those types use:
// descriptors for starts that are data alone and second names for the soldiers' start functions
// (one function, two names). One entry a line, sorted by action number. Constant data; the
// functions run on the main thread.
//
//   startAction191Anim3510StopVariantNoB(c);  // the soldiers' 191 with the variant by B
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/enemies/empty_ghost_starts.h"

inline constexpr const LStart& startAction142Anim2210Turn = startAction142Anim2210TurnAfter;
inline constexpr LStart startAction156Anim2610StopTurn{156, 2610, kStartStop | kStartTurnAfter};
inline constexpr LStart startAction157Anim2620Turn{157, 2620, kStartTurnAfter};
inline constexpr LStart startAction158Anim2630Turn{158, 2630, kStartTurnAfter};
