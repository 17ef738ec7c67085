// The start of action 156 with animation 2610 that stops and then faces the held direction
// (right wins): the bomb insect's disarm, also run by the ogre, the slime, the two trolls and the
// undead. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

inline constexpr LStart startAction156Anim2610StopTurnAfter{156, 2610,
                                                            kStartStop | kStartTurnAfter};
