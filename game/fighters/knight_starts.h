// The knight family's own starts, as descriptors under their full names (start_descriptor.h):
// the two chains, the advancing cut, the spell, the charge, the air chain, the air shot's
// follow-ups and the dash windup of the relatives whose dash remembers its button. The family
// also borrows shared starts (shared_starts.h). Constant data.
#pragma once

#include "game/actions/start_descriptor.h"

// The B chain beyond the shared first two attacks.
inline constexpr LStart startAction99Anim2050AlwaysTurnStopCombo3{
    99, 2050, kStartAlways | kStartTurn | kStartStop | kStartCombo, 3};
inline constexpr LStart startAction101Anim2070AlwaysTurnStopCombo4{
    101, 2070, kStartAlways | kStartTurn | kStartStop | kStartCombo, 4};
inline constexpr LStart startAction103Anim2080AlwaysComboIfHit4{103, 2080,
                                                                kStartAlways | kStartComboIfHit, 4};
inline constexpr LStart startAction104Anim2090AlwaysTurnStopCombo5{
    104, 2090, kStartAlways | kStartTurn | kStartStop | kStartCombo, 5};
inline constexpr LStart startAction106Anim2100AlwaysComboIfHit5{106, 2100,
                                                                kStartAlways | kStartComboIfHit, 5};
inline constexpr LStart startAction107Anim2110AlwaysTurnStopCombo6{
    107, 2110, kStartAlways | kStartTurn | kStartStop | kStartCombo, 6};

// The A chain.
inline constexpr LStart startAction76Anim2410TurnStopCombo7{
    76, 2410, kStartTurn | kStartStop | kStartCombo, 7};
inline constexpr LStart startAction77Anim2420AlwaysComboIfHit7{77, 2420,
                                                               kStartAlways | kStartComboIfHit, 7};
inline constexpr LStart startAction108Anim2430AlwaysTurnStopCombo8{
    108, 2430, kStartAlways | kStartTurn | kStartStop | kStartCombo, 8};
inline constexpr LStart startAction109Anim2440AlwaysComboIfHit8{109, 2440,
                                                                kStartAlways | kStartComboIfHit, 8};
inline constexpr LStart startAction110Anim2450AlwaysTurnStopCombo9{
    110, 2450, kStartAlways | kStartTurn | kStartStop | kStartCombo, 9};
inline constexpr LStart startAction112Anim2470AlwaysTurnStopCombo10{
    112, 2470, kStartAlways | kStartTurn | kStartStop | kStartCombo, 10};
inline constexpr LStart startAction113Anim2480AlwaysComboIfHit10{
    113, 2480, kStartAlways | kStartComboIfHit, 10};
inline constexpr LStart startAction114Anim2490AlwaysTurnStopCombo11{
    114, 2490, kStartAlways | kStartTurn | kStartStop | kStartCombo, 11};

// The advancing cut and its follow-through.
inline constexpr LStart startAction125Anim2320{125, 2320, 0};
inline constexpr LStart startAction126Anim2330{126, 2330, 0};

// The spell.
inline constexpr LStart startAction132Anim2510Stop{132, 2510, kStartStop};
inline constexpr LStart startAction134Anim2530{134, 2530, 0};

// The charge hold; the start also clears the charge level (knight_startCharge143).
inline constexpr LStart startAction143Anim2220ClearCharge{143, 2220, 0};

// The air attacks: the plain one (begun without a turn of its own) and the air chain.
inline constexpr LStart startAction78Anim4010AlwaysStopZ{78, 4010, kStartAlways | kStartStopZ};
inline constexpr LStart startAction79Anim4110StopZCombo1{79, 4110, kStartStopZ | kStartCombo, 1};
inline constexpr LStart startAction80Anim4120StopZComboIfHit1{80, 4120,
                                                              kStartStopZ | kStartComboIfHit, 1};
inline constexpr LStart startAction81Anim4130StopZCombo2{81, 4130, kStartStopZ | kStartCombo, 2};

// The air shot's follow-ups.
inline constexpr LStart startAction218Anim4520StopZ{218, 4520, kStartStopZ};
inline constexpr LStart startAction219Anim4530StopZ{219, 4530, kStartStopZ};

// The dash windup that remembers its button in the whole per-action word (1 after A, else 0);
// knight_startDashVariant191 writes it.
inline constexpr LStart startAction191Anim3510StopVariant{191, 3510, kStartStop};
