// The heroine's own starts, as descriptors under their full names (start_descriptor.h). A few
// starts do more than a descriptor says; their functions are in vosk_local.h. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

// The start also writes the per-action word 0 (vosk_start124).
inline constexpr LStart startAction124Anim2210EarlyTurnStop{124, 2210, kStartTurn | kStartStop};
inline constexpr LStart startAction125Anim2220StopYZ{125, 2220, kStartStopYZ};
inline constexpr LStart startAction126Anim2230StopYZ{126, 2230, kStartStopYZ};
inline constexpr LStart startAction127Anim2240StopYZ{127, 2240, kStartStopYZ};
// The start also sets the rise (the first scratch float) to 12 (vosk_start132).
inline constexpr LStart startAction132Anim2310TurnStopVariant{
    132, 2310, kStartTurn | kStartStop | kStartVariantBA};
inline constexpr LStart startAction148Anim2520StopYZ{148, 2520, kStartStopYZ};
inline constexpr LStart startAction79Anim4110TurnStopZ{79, 4110, kStartTurn | kStartStopZ};
inline constexpr LStart startAction174Anim4510TurnStop{174, 4510, kStartTurn | kStartStop};
inline constexpr LStart startAction175Anim4610TurnStop{175, 4610, kStartTurn | kStartStop};
inline constexpr LStart startAction180Anim4410TurnStopVariant{
    180, 4410, kStartTurn | kStartStop | kStartVariantBA};
// The start also zeroes the drift velocity (vosk_start181).
inline constexpr LStart startAction181Anim4420StopYZNoDrift{181, 4420, kStartStopYZ};
inline constexpr LStart startAction182Anim4430StopYZ{182, 4430, kStartStopYZ};
// 183 and 184 play their A animation after an A start, the B one (4445, 4455) after a B start.
inline constexpr LStart startAction183Anim4440StopYZVariant{183, 4440, kStartStopYZ};
inline constexpr LStart startAction183Anim4445StopYZVariant{183, 4445, kStartStopYZ};
inline constexpr LStart startAction184Anim4450StopYZVariant{184, 4450, kStartStopYZ};
inline constexpr LStart startAction184Anim4455StopYZVariant{184, 4455, kStartStopYZ};
inline constexpr LStart startAction185Anim4460StopYZ{185, 4460, kStartStopYZ};
// Her chain's finish: no re-entry test, combo step 4.
inline constexpr LStart startAction103Anim2080AlwaysStep4{103, 2080, kStartAlways | kStartStep, 4};
