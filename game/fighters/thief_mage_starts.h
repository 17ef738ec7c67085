// Starts the thief (touzoku) and the mage (zozoko) both have, under their full names
// (start_descriptor.h); each fighter's starts header includes this one. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

inline constexpr LStart startAction222Anim4620{222, 4620, 0};
inline constexpr LStart startAction230Anim4730{230, 4730, 0};
inline constexpr LStart startAction232Anim4810TurnStop{232, 4810, kStartTurn | kStartStop};
