// The start of action 81 with animation 4040: the pattern alone (re-entry test, beginAction,
// the numbers; the velocity stays). The last part of the brawler's air chain, also run by
// enemies. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

inline constexpr LStart startAction81Anim4040{81, 4040, 0};
