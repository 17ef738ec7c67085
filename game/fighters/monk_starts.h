// The monk's own starts, as descriptors under their full names (start_descriptor.h). The air
// attacks and the guard steps write more than a descriptor says; their functions are in
// monk_local.h. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

// The chain's third attack and its recovery keep the connect latch.
inline constexpr LStart startAction99Anim2050TurnStep3{99, 2050, kStartTurn | kStartStep, 3};
inline constexpr LStart startAction100Anim2060Step3{100, 2060, kStartStep, 3};
// The variant (2 moving right, 1 moving left, else 0) is taken from vx, which then stops
// (monk_start78, monk_start162).
inline constexpr LStart startAction78Anim4010AlwaysTurnStopVariant{78, 4010,
                                                                   kStartAlways | kStartTurn};
inline constexpr LStart startAction162Anim4110TurnStopVariant{162, 4110, kStartTurn};
// Guard state 1 before the re-entry test, velocity 0 and the variant = the facing bit
// (monk_start207, monk_start208).
inline constexpr LStart startAction207Anim3740StopVariant{207, 3740, kStartStop};
inline constexpr LStart startAction208Anim3750StopVariant{208, 3750, kStartStop};
