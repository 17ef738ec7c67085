// The starts that several enemy and townsfolk types share, under the names those types use:
// descriptors for starts that are data alone, and second names for existing starts (the soldiers'
// start functions, the empty set's starts that face after the numbers, and the shared starts'
// names in game/actions/start_other_names.h, included here). One entry a line, sorted by action
// number. Constant data; the functions run on the main thread.
//
//   startAction191Anim3510StopVariantNoB(c);  // the soldiers' 191 with the variant by B
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/actions/start_other_names.h"
#include "game/enemies/empty_ghost_starts.h"
#include "game/enemies/soldier_common.h"

inline constexpr LStart startAction79Anim4020{79, 4020, 0};
inline constexpr const LStart& startAction80Anim4020Turn = startAction80Anim4020TurnAfter;
inline constexpr const LStart& startAction142Anim2210Turn = startAction142Anim2210TurnAfter;
inline constexpr LStart startAction157Anim2620Turn{157, 2620, kStartTurnAfter};
inline constexpr LStart startAction158Anim2630Turn{158, 2630, kStartTurnAfter};
inline constexpr const LStart& startAction163Anim3420Turn = startAction163Anim3420TurnAfter;
inline constexpr const LStart& startAction164Anim3430Turn = startAction164Anim3430TurnAfter;
inline constexpr LStart startAction174Anim4110Stop{174, 4110, kStartStop};
inline constexpr const LStart& startAction175Anim4120Turn = startAction175Anim4120TurnAfter;
inline constexpr const LStart& startAction176Anim4130Turn = startAction176Anim4130TurnAfter;
inline constexpr auto& startAction191Anim3510StopVariantA = startAction191Anim3510StopVariantByA;
inline constexpr auto& startAction191Anim3510StopVariantNoB = startAction191Anim3510StopVariantByB;
inline constexpr auto& startAction192Anim3520Dash = startAction192Anim3520Variant;
inline constexpr auto& startAction194Anim3540Speed = startAction194Anim3540Variant;
