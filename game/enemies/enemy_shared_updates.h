// The updates that several enemy action sets share and the fighters do not have, in action-number
// order. Each has the shape of the standard ground update (probe, input windows, the fall when the
// ground is lost) and names the start it ends in. Main thread only.
#pragma once

#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"

inline constexpr LActionUpdate updateActionThenAction125 = updateActionThen<startAction125Anim2220>;
