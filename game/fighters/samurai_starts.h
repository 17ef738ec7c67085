// The samurai's own starts, as descriptors under their full names (start_descriptor.h). The air
// slash's and the swoop's starts write more than a descriptor says; they are functions in
// samurai_local.h. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

// The B chain: 132, 134, 136 with the recoveries 133 and 135.
inline constexpr LStart startAction132Anim2310TurnStopCombo1{
    132, 2310, kStartTurn | kStartStop | kStartCombo, 1};
inline constexpr LStart startAction133Anim2320ComboIfHit1{133, 2320, kStartComboIfHit, 1};
inline constexpr LStart startAction134Anim2330TurnCombo2{134, 2330, kStartTurn | kStartCombo, 2};
inline constexpr LStart startAction135Anim2340ComboIfHit2{135, 2340, kStartComboIfHit, 2};
inline constexpr LStart startAction136Anim2350TurnStep2{136, 2350, kStartTurn | kStartStep, 2};

// The A chain: 147, 149, 151 with the recoveries 148 and 150 and the finish 152. Its steps are
// 4 to 6, so that the A handler (steps 0 to 3) never restarts it from one of its own attacks.
inline constexpr LStart startAction147Anim2510TurnStopCombo4{
    147, 2510, kStartTurn | kStartStop | kStartCombo, 4};
inline constexpr LStart startAction148Anim2520ComboIfHit4{148, 2520, kStartComboIfHit, 4};
inline constexpr LStart startAction149Anim2530TurnCombo5{149, 2530, kStartTurn | kStartCombo, 5};
inline constexpr LStart startAction150Anim2540ComboIfHit5{150, 2540, kStartComboIfHit, 5};
inline constexpr LStart startAction151Anim2550TurnCombo6{151, 2550, kStartTurn | kStartCombo, 6};
inline constexpr LStart startAction152Anim2560ComboIfHit6{152, 2560, kStartComboIfHit, 6};

// The charge ladder's slashes.
inline constexpr LStart startAction193Anim3530Turn{193, 3530, kStartTurn};
inline constexpr LStart startAction195Anim3550TurnStop{195, 3550, kStartTurn | kStartStop};
inline constexpr LStart startAction196Anim3560{196, 3560, 0};
inline constexpr LStart startAction197Anim3570{197, 3570, 0};

// Stances: a stance begins with the connect latch clear, so that the first blow counts.
inline constexpr LStart startAction66Anim2020Combo0{66, 2020, kStartCombo, 0};
inline constexpr LStart startAction68Anim2040{68, 2040, 0};
inline constexpr LStart startAction143Anim2220Combo0{143, 2220, kStartCombo, 0};
inline constexpr LStart startAction154Anim2580ComboIfHit7{154, 2580, kStartComboIfHit, 7};
inline constexpr LStart startAction155Anim2590TurnCombo0{155, 2590, kStartTurn | kStartCombo, 0};
inline constexpr LStart startAction217Anim4510TurnStopCombo0{
    217, 4510, kStartTurn | kStartStop | kStartCombo, 0};
inline constexpr LStart startAction220Anim4540{220, 4540, 0};

// Specials.
inline constexpr LStart startAction199Anim3610TurnStopVariant{
    199, 3610, kStartTurn | kStartStop | kStartVariantBA};
// The air slash's start without its variant (startAction212Anim4410TurnStopVariant adds it).
inline constexpr LStart startAction212Anim4410TurnStopNoVariant{212, 4410, kStartTurn | kStartStop};
