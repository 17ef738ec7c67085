// The start of action 124 with animation 2210 that stops the character: re-entry test,
// beginAction, the numbers, velocity 0. Run by the witch and by other casters. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

inline constexpr LStart startAction124Anim2210Stop{124, 2210, kStartStop};
