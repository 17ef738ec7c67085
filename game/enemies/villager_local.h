// What the townsfolk's files share beyond their public header. Main thread only.
#pragma once

#include "game/actions/start_descriptor.h"

class LCharacter;

// The middle-aged man's recovery: action 75 with animation 2020, without the re-entry test.
inline constexpr LStart startAction75Anim2020Always{75, 2020, kStartAlways};

// The end of a standard ground update whose follow-up is a start function: off the ground the
// fall, on it with the animation finished the follow-up.
void villagerGroundEnd(LCharacter& c, void (*next)(LCharacter& c));
