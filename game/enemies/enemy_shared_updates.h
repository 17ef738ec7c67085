// The updates that several enemy action sets share and the fighters do not have, in action-number
// order, and the pieces of them that more than one update runs. The updates have the shape of the
// standard ground update (probe, input windows, the fall when the ground is lost) and name the
// start they end in. Main thread only.
#pragma once

#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"

class LCharacter;

inline constexpr LActionUpdate updateActionThenAction125 = updateActionThen<startAction125Anim2220>;

// The whirls' pull (the bat's and the tree's 148): every character of another team within 12 is
// drawn along x toward the character (strength 0.05), and the lock-on target, when it is a
// character more than 0.15 away along x, moves 0.05 toward it.
void pullInAllAround(LCharacter& c);
