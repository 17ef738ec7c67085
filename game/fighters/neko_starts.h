// The neko's own starts, as descriptors under their full names (start_descriptor.h). Every one
// but the slide's (137) and the hop wind-up's (186) zeroes the depth velocity. Starts that write
// more than a descriptor says (a forward lunge, a charge value, a variant, a hop's velocity) have
// their functions in neko_local.h; the descriptor then carries the numbers and the stops the
// function runs through start(). Five of them (144, 158, 192, 162 and 214) are also the starts of
// enemy types that reuse the neko's numbers. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

// The seven-step B combo: attacks 65, 66, 96, 97, 99, 101, 102 with the recoveries 67, 98, 100
// and the finish 103. 96 lunges 0.5 and 99 0.3 forward after the turn (neko_start96, neko_start99).
inline constexpr LStart startAction66Anim2011StopZStep1{66, 2011, kStartStopZ | kStartStep, 1};
inline constexpr LStart startAction67Anim2020StopZComboIfHit1{67, 2020,
                                                              kStartStopZ | kStartComboIfHit, 1};
inline constexpr LStart startAction96Anim2030TurnStopZCombo2{
    96, 2030, kStartTurn | kStartStopZ | kStartCombo, 2};
inline constexpr LStart startAction97Anim2031StopZStep2{97, 2031, kStartStopZ | kStartStep, 2};
inline constexpr LStart startAction98Anim2040StopZComboIfHit2{98, 2040,
                                                              kStartStopZ | kStartComboIfHit, 2};
inline constexpr LStart startAction99Anim2050TurnStopZCombo3{
    99, 2050, kStartTurn | kStartStopZ | kStartCombo, 3};
inline constexpr LStart startAction100Anim2060StopZComboIfHit3{100, 2060,
                                                               kStartStopZ | kStartComboIfHit, 3};
inline constexpr LStart startAction101Anim2070TurnStopZStep4{
    101, 2070, kStartTurn | kStartStopZ | kStartStep, 4};
inline constexpr LStart startAction102Anim2071StopZStep4{102, 2071, kStartStopZ | kStartStep, 4};
inline constexpr LStart startAction103Anim2080StopZStep4{103, 2080, kStartStopZ | kStartStep, 4};

// The slide: 137 also sets the charge value to 12 (neko_start137); 138 keeps it.
inline constexpr LStart startAction137Anim2410TurnStopVariant{137, 2410, kStartTurn | kStartStop};
inline constexpr LStart startAction138Anim2420StopZ{138, 2420, kStartStopZ};
inline constexpr LStart startAction139Anim2430StopZ{139, 2430, kStartStopZ};

// The throw's follow-through.
inline constexpr LStart startAction192Anim3520StopZ{192, 3520, kStartStopZ};

// The uppercut: 143 also sets the charge value to 12 (neko_start143).
inline constexpr LStart startAction143Anim2220StopZVariant{143, 2220, kStartStopZ};
inline constexpr LStart startAction144Anim2230StopZ{144, 2230, kStartStopZ};

// The dash.
inline constexpr LStart startAction156Anim2610TurnStopZ{156, 2610, kStartTurn | kStartStopZ};
inline constexpr LStart startAction157Anim2620StopZ{157, 2620, kStartStopZ};
inline constexpr LStart startAction158Anim2630StopZ{158, 2630, kStartStopZ};

// The hop: 186 takes its variant from the button (0 B, then 1 A); the hop itself runs the shared
// startAction187Anim3420 and takes its velocity from the variant (neko_startHop187); 188 zeroes
// the velocity.
inline constexpr LStart startAction186Anim3410TurnStopVariant{
    186, 3410, kStartTurn | kStartStop | kStartVariantBA};
inline constexpr LStart startAction188Anim3430Stop{188, 3430, kStartStop};

// The air combo: 78 takes its variant from the sign of velocity x before it zeroes the velocity
// (neko_start78, so the descriptor itself keeps the velocity); the variant lasts through 79 to 81.
inline constexpr LStart startAction78Anim4010TurnStopVariantCombo1{78, 4010,
                                                                   kStartTurn | kStartCombo, 1};
inline constexpr LStart startAction79Anim4020StopZComboIfHit1{79, 4020,
                                                              kStartStopZ | kStartComboIfHit, 1};
inline constexpr LStart startAction80Anim4030StopZCombo2{80, 4030, kStartStopZ | kStartCombo, 2};
inline constexpr LStart startAction81Anim4040StopZStep2{81, 4040, kStartStopZ | kStartStep, 2};

// The steerable dive: 164 also zeroes the charge value (neko_start164).
inline constexpr LStart startAction162Anim4110TurnStop{162, 4110, kStartTurn | kStartStop};
inline constexpr LStart startAction163Anim4120StopZ{163, 4120, kStartStopZ};
inline constexpr LStart startAction164Anim4130StopZVariant{164, 4130, kStartStopZ};
inline constexpr LStart startAction165Anim4140StopZ{165, 4140, kStartStopZ};

// The aimed dive and its rebound: 213 clears the connect latch and zeroes the charge value
// (neko_start213), 215 zeroes it (neko_start215).
inline constexpr LStart startAction212Anim4410TurnStopZ{212, 4410, kStartTurn | kStartStopZ};
inline constexpr LStart startAction213Anim4420StopZVariant{213, 4420, kStartStopZ};
inline constexpr LStart startAction214Anim4430StopZ{214, 4430, kStartStopZ};
inline constexpr LStart startAction215Anim4440StopZVariant{215, 4440, kStartStopZ};
inline constexpr LStart startAction216Anim4450StopZ{216, 4450, kStartStopZ};
