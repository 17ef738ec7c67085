// The think runner of the types whose rare special sets the special-move timer to a base plus a
// random 0..base steps and whose command rules pick one of the four down commands at random (the
// bat and the tree). Rules are think_rules.h rows; a rule's specialTimer is the base, and the
// command kRandomDownCommand picks down-left, down-right, down-up or down-down. Main thread only.
#pragma once

#include <cstdint>

#include "game/actions/think_rules.h"

inline constexpr std::int8_t kRandomDownCommand = -3;

// Runs the rules as runThinkRules does (no gates); true when one wrote the pad.
bool runTimerThinkRules(LCharacter& c, LThinkRules rules);
