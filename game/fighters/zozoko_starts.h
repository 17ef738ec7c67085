// The zozoko's own starts, as descriptors under their full names (start_descriptor.h). The
// barrages (133, 79) and the hover (232) also write their per-action words and the low slam
// (222) its height; their functions are in zozoko_local.h. Constant data.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/fighters/thief_mage_starts.h"

inline constexpr LStart startAction67Anim2030TurnCombo2{67, 2030, kStartTurn | kStartCombo, 2};
inline constexpr LStart startAction69Anim2050TurnCombo3{69, 2050, kStartTurn | kStartCombo, 3};
inline constexpr LStart startAction78Anim4010TurnStop{78, 4010, kStartTurn | kStartStop};
// The barrages' starts also clear the cast counter and the flare count (zozoko_startBarrage).
inline constexpr LStart startAction79Anim4020{79, 4020, 0};
inline constexpr LStart startAction175Anim4140{175, 4140, 0};
inline constexpr LStart startAction212Anim4410AlwaysTurn{212, 4410, kStartAlways | kStartTurn};
// 222, 230 and 232 are in thief_mage_starts.h: the zozoko's 222 also puts it at height 0
// (zozoko_start222), its 232 also clears the hover speed (zozoko_start232).
