// The jester's own starts, as descriptors under their full names (start_descriptor.h). Hop, Rise,
// Counted, ToFloor, ClearVariant and the air jump do more than a descriptor says: those starts are
// run through their functions in asobinin_local.h, which run the descriptor and then the extra.
// Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

// The B chain's last attack and the A combination.
inline constexpr LStart startAction101Anim2070TurnStep4{101, 2070, kStartTurn | kStartStep, 4};
inline constexpr LStart startAction124Anim2210TurnStopCombo5{
    124, 2210, kStartTurn | kStartStop | kStartCombo, 5};
inline constexpr LStart startAction125Anim2220ComboIfHit5{125, 2220, kStartComboIfHit, 5};
inline constexpr LStart startAction126Anim2230TurnCombo6{126, 2230, kStartTurn | kStartCombo, 6};
inline constexpr LStart startAction127Anim2240ComboIfHit6{127, 2240, kStartComboIfHit, 6};
inline constexpr LStart startAction128Anim2250TurnStep7{128, 2250, kStartTurn | kStartStep, 7};
inline constexpr LStart startAction129Anim2260Step7{129, 2260, kStartStep, 7};
inline constexpr LStart startAction130Anim2270Step7{130, 2270, kStartStep, 7};
inline constexpr LStart startAction131Anim2280Step7{131, 2280, kStartStep, 7};

// Ground specials. 132 gives its own small hop (asobinin_start132); 148 and 156 clear the
// variant (asobinin_start148, asobinin_start156).
inline constexpr LStart startAction132Anim2310TurnHop{132, 2310, kStartTurn};
inline constexpr LStart startAction133Anim2320Stop{133, 2320, kStartStop};
inline constexpr LStart startAction148Anim2520ClearVariant{148, 2520, 0};
inline constexpr LStart startAction150Anim2540Turn{150, 2540, kStartTurn};
inline constexpr LStart startAction151Anim2550{151, 2550, 0};
inline constexpr LStart startAction156Anim2610TurnStopClearVariant{156, 2610,
                                                                   kStartTurn | kStartStop};

// The air combo, the dive kick and its hop (asobinin_start177).
inline constexpr LStart startAction78Anim4010AlwaysTurnStopCombo1{
    78, 4010, kStartAlways | kStartTurn | kStartStop | kStartCombo, 1};
inline constexpr LStart startAction80Anim4030Step2{80, 4030, kStartStep, 2};
inline constexpr LStart startAction174Anim4110TurnStopCombo3{
    174, 4110, kStartTurn | kStartStop | kStartCombo, 3};
inline constexpr LStart startAction176Anim4130StopStep4{176, 4130, kStartStop | kStartStep, 4};
inline constexpr LStart startAction177Anim4140HopStep4{177, 4140, kStartStep, 4};

// The slam's landing (asobinin_start213), the air dashes and the air shot (asobinin_start217,
// asobinin_start218, asobinin_start219), the rises (asobinin_start220, asobinin_start222) and
// the double jump (asobinin_start228).
inline constexpr LStart startAction213Anim4420ToFloor{213, 4420, 0};
inline constexpr LStart startAction217Anim4510TurnStopCounted{217, 4510, kStartTurn | kStartStop};
inline constexpr LStart startAction218Anim4520Hop{218, 4520, 0};
inline constexpr LStart startAction219Anim4530TurnStopCounted{219, 4530, kStartTurn | kStartStop};
inline constexpr LStart startAction220Anim4540Rise{220, 4540, 0};
inline constexpr LStart startAction222Anim4620Rise{222, 4620, 0};
inline constexpr LStart startAction228Anim4710AirJump{228, 4710, kStartStop};
