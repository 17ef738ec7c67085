// Starts of one enemy type that other enemy types borrow by name, one descriptor per line, sorted
// by action number. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

inline constexpr LStart startAction79Anim4020{79, 4020, 0};
