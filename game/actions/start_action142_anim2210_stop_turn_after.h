// The start of action 142 with animation 2210 that stops and then faces the held direction
// (right wins): the ghost's flare wind-up, also run by the killer bee, the ogre, the slime, the
// small troll and the undead. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

inline constexpr LStart startAction142Anim2210StopTurnAfter{142, 2210,
                                                            kStartStop | kStartTurnAfter};
