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
#include "game/fighters/zozoko_starts.h"  // startAction79Anim4020

inline constexpr LStart startAction75Anim2020Always{75, 2020, kStartAlways};
inline constexpr LStart startAction78Anim4010AlwaysTurnStop{78, 4010,
                                                            kStartAlways | kStartTurn | kStartStop};
inline constexpr const LStart& startAction80Anim4020Turn = startAction80Anim4020TurnAfter;
inline constexpr const LStart& startAction142Anim2210Turn = startAction142Anim2210TurnAfter;
inline constexpr LStart startAction157Anim2620Turn{157, 2620, kStartTurnAfter};
inline constexpr const LStart& startAction157Anim2620TurnAfter = startAction157Anim2620Turn;
inline constexpr LStart startAction158Anim2630Turn{158, 2630, kStartTurnAfter};
inline constexpr const LStart& startAction158Anim2630TurnAfter = startAction158Anim2630Turn;
inline constexpr const LStart& startAction163Anim3420Turn = startAction163Anim3420TurnAfter;
inline constexpr const LStart& startAction164Anim3430Turn = startAction164Anim3430TurnAfter;
inline constexpr LStart startAction174Anim4110Stop{174, 4110, kStartStop};
inline constexpr LStart startAction175Anim4120{175, 4120, 0};
inline constexpr const LStart& startAction175Anim4120Turn = startAction175Anim4120TurnAfter;
inline constexpr LStart startAction176Anim4130{176, 4130, 0};
inline constexpr const LStart& startAction176Anim4130Turn = startAction176Anim4130TurnAfter;
inline constexpr LStart startAction188Anim2830{188, 2830, 0};
inline constexpr auto& startAction191Anim3510StopVariantA = startAction191Anim3510StopVariantByA;
inline constexpr auto& startAction191Anim3510StopVariantNoB = startAction191Anim3510StopVariantByB;
inline constexpr auto& startAction192Anim3520Dash = startAction192Anim3520Variant;
inline constexpr auto& startAction194Anim3540Speed = startAction194Anim3540Variant;
