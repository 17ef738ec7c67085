// Updates of one enemy type that other enemy types borrow by name, in action-number order.
// Main thread only.
#pragma once

#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"

// The standard ground update ending in startAction125Anim2220.
inline constexpr LActionUpdate updateActionThenAction125 = updateActionThen<startAction125Anim2220>;
