// The brawler's own starts, as descriptors under their full names (start_descriptor.h). A few
// starts do more than a descriptor says (a speed in the per-action word, a hop or a jump
// impulse, an air counter); their functions are in butouka_local.h. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

// The B chain's second attack keeps the latch, so the A chain may take over on its hit.
inline constexpr LStart startAction96Anim2030TurnStep2{96, 2030, kStartTurn | kStartStep, 2};
// The A chain: attacks 124, 126, 128 on steps 3 to 5 with the recoveries 125 and 127.
inline constexpr LStart startAction124Anim2210TurnStopCombo3{
    124, 2210, kStartTurn | kStartStop | kStartCombo, 3};
inline constexpr LStart startAction125Anim2220ComboIfHit3{125, 2220, kStartComboIfHit, 3};
inline constexpr LStart startAction126Anim2230TurnCombo4{126, 2230, kStartTurn | kStartCombo, 4};
inline constexpr LStart startAction127Anim2240ComboIfHit4{127, 2240, kStartComboIfHit, 4};
inline constexpr LStart startAction128Anim2250TurnStep5{128, 2250, kStartTurn | kStartStep, 5};
// Combo with step 0: the latch is cleared and the step stays 0.
inline constexpr LStart startAction147Anim2510TurnStopClearLatch{
    147, 2510, kStartTurn | kStartStop | kStartCombo, 0};
inline constexpr LStart startAction186Anim3410TurnStopClearLatch{
    186, 3410, kStartTurn | kStartStop | kStartCombo, 0};
// The start also sets the speed (the per-action word as a float) to 10 (butouka_start187).
inline constexpr LStart startAction187Anim3420Speed10{187, 3420, 0};
// The start also sets the speed to 14 (butouka_start200).
inline constexpr LStart startAction200Anim3620Speed14ClearLatch{200, 3620, kStartCombo, 0};
inline constexpr LStart startAction80Anim4030TurnStep2{80, 4030, kStartTurn | kStartStep, 2};
// The start also hops backward (butouka_start215).
inline constexpr LStart startAction215Anim4440StopBackHop{215, 4440, kStartStop};
// The start also jumps and counts air counter 3 (butouka_start174).
inline constexpr LStart startAction174Anim4110TurnJumpCounted{174, 4110, kStartTurn | kStartStopZ};
// The start also jumps by the absolute direction and counts air counter 1 (butouka_start221).
inline constexpr LStart startAction221Anim4610DoubleJump{221, 4610, 0};
