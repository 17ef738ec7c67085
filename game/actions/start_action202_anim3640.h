// The start of action 202 with animation 3640: the pattern alone (re-entry test, beginAction,
// the numbers; the velocity stays). The brawler's glide finish, also run by the thief and by
// enemies. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

inline constexpr LStart startAction202Anim3640{202, 3640, 0};
