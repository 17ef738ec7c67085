// The thief's own starts, as descriptors under their full names (start_descriptor.h); the shared
// ones it borrows are in shared_starts.h. A few starts write more after the descriptor (a height,
// a velocity, the per-action word or air counter 3); their functions are in touzoku_local.h.
// Constant data.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/fighters/thief_mage_starts.h"

// The five-hit ground chain and its leap.
inline constexpr LStart startAction101Anim2070TurnCombo4{101, 2070, kStartTurn | kStartCombo, 4};
inline constexpr LStart startAction103Anim2080ComboIfHit4{103, 2080, kStartComboIfHit, 4};
inline constexpr LStart startAction104Anim2090TurnStep5{104, 2090, kStartTurn | kStartStep, 5};
// Also puts the thief at height 2.0 and takes J off vy (touzoku_start106).
inline constexpr LStart startAction106Anim2100Step5{106, 2100, kStartStep, 5};
inline constexpr LStart startAction107Anim2110Step5{107, 2110, kStartStep, 5};

// Ground specials.
inline constexpr LStart startAction138Anim2430{138, 2430, 0};
inline constexpr LStart startAction186Anim3410TurnStopCombo5{
    186, 3410, kStartTurn | kStartStop | kStartCombo, 5};
inline constexpr LStart startAction187Anim3420ComboIfHit5{187, 3420, kStartComboIfHit, 5};
inline constexpr LStart startAction188Anim3430Step6{188, 3430, kStartStep, 6};
inline constexpr LStart startAction189Anim3440Step6{189, 3440, kStartStep, 6};
inline constexpr LStart startAction209Anim3810TurnStop{209, 3810, kStartTurn | kStartStop};
inline constexpr LStart startAction210Anim3820{210, 3820, 0};
inline constexpr LStart startAction211Anim3830{211, 3830, 0};

// The air chain and the air specials.
inline constexpr LStart startAction80Anim4030Combo2{80, 4030, kStartCombo, 2};
inline constexpr LStart startAction81Anim4040ComboIfHit2{81, 4040, kStartComboIfHit, 2};
inline constexpr LStart startAction82Anim4050Step3{82, 4050, kStartStep, 3};
inline constexpr LStart startAction174Anim4110Turn{174, 4110, kStartTurn};
inline constexpr LStart startAction175Anim4140ComboIfHit1{175, 4140, kStartComboIfHit, 1};
inline constexpr LStart startAction212Anim4410Turn{212, 4410, kStartTurn};
// The dive's ground chain, continued with A.
inline constexpr LStart startAction223Anim4630Combo3{223, 4630, kStartCombo, 3};
inline constexpr LStart startAction224Anim4640ComboIfHit3{224, 4640, kStartComboIfHit, 3};
inline constexpr LStart startAction225Anim4650{225, 4650, 0};
// Also turns the thief round and throws it up and back (touzoku_start226).
inline constexpr LStart startAction226Anim4660Stop{226, 4660, kStartStop};
inline constexpr LStart startAction227Anim4670{227, 4670, 0};
inline constexpr LStart startAction233Anim4820{233, 4820, 0};

// The level air dash: 19 to 21 forward, 22 to 24 backward (20 and 23 add J to vx).
inline constexpr LStart startAction19Anim1610Stop{19, 1610, kStartStop};
inline constexpr LStart startAction20Anim1620{20, 1620, 0};
inline constexpr LStart startAction21Anim1630{21, 1630, 0};
inline constexpr LStart startAction22Anim1710Stop{22, 1710, kStartStop};
inline constexpr LStart startAction23Anim1720{23, 1720, 0};
inline constexpr LStart startAction24Anim1730{24, 1730, 0};

// The double jump: the wind-up 234 (which picks the direction), straight up 235, forward 236 and
// 237, backward 238 and 239.
inline constexpr LStart startAction234Anim4910TurnStop{234, 4910, kStartTurn | kStartStop};
inline constexpr LStart startAction235Anim4920{235, 4920, 0};
inline constexpr LStart startAction236Anim4930Stop{236, 4930, kStartStop};
inline constexpr LStart startAction237Anim4940{237, 4940, 0};
inline constexpr LStart startAction238Anim4950Stop{238, 4950, kStartStop};
inline constexpr LStart startAction239Anim4960{239, 4960, 0};
