// Starts that several enemy types share and no shared header of the action kit holds yet, one
// descriptor per line, sorted by action number; names other rooms give the same start follow as
// aliases. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

inline constexpr LStart startAction157Anim2620TurnAfter{157, 2620, kStartTurnAfter};
inline constexpr LStart startAction158Anim2630TurnAfter{158, 2630, kStartTurnAfter};

inline constexpr const LStart& startAction157Anim2620Turn = startAction157Anim2620TurnAfter;
inline constexpr const LStart& startAction158Anim2630Turn = startAction158Anim2630TurnAfter;
