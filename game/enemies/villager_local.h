// What the townsfolk's files share beyond their public header. Main thread only.
#pragma once

#include <limits>

#include "game/actions/start_descriptor.h"
#include "game/enemies/enemy_shared_starts.h"

class LCharacter;

// The middle-aged man's recovery: action 75 with animation 2020, without the re-entry test.

inline constexpr float kVillagerStep = 0.03f;  // the forward move of the stepping actions
inline constexpr int kToTheEnd = std::numeric_limits<int>::max();

// The standard ground update that moves step toward the facing on animation frames first to
// last; at the animation's end the follow-up (null: idle).
void villagerStepUpdate(LCharacter& c, int first, int last, float step, const LStart* next);

// The end of a standard ground update whose follow-up is a start function: off the ground the
// fall, on it with the animation finished the follow-up.
void villagerGroundEnd(LCharacter& c, void (*next)(LCharacter& c));
