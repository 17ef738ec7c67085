// The starts of the camera-target melee set and the ghost, under their full names: the melee set
// (132 to 176) also serves the ogre, the undead and the trolls, who name them from here. Every
// one writes the numbers and then faces the held direction (right wins); only the ghost's beam
// start stops and clears its variant (startAction186Anim2820StopVariantTurnAfter). Constant data.
#pragma once

#include "game/actions/start_action142_anim2210_stop_turn_after.h"
#include "game/actions/start_descriptor.h"

class LCharacter;

inline constexpr LStart startAction132Anim2310TurnAfter{132, 2310, kStartTurnAfter};
inline constexpr LStart startAction137Anim2410TurnAfter{137, 2410, kStartTurnAfter};
inline constexpr LStart startAction142Anim2210TurnAfter{142, 2210, kStartTurnAfter};
inline constexpr LStart startAction147Anim2510TurnAfter{147, 2510, kStartTurnAfter};
inline constexpr LStart startAction148Anim2520TurnAfter{148, 2520, kStartTurnAfter};
inline constexpr LStart startAction156Anim2610TurnAfter{156, 2610, kStartTurnAfter};
inline constexpr LStart startAction162Anim3410TurnAfter{162, 3410, kStartTurnAfter};
inline constexpr LStart startAction163Anim3420TurnAfter{163, 3420, kStartTurnAfter};
inline constexpr LStart startAction164Anim3430TurnAfter{164, 3430, kStartTurnAfter};
inline constexpr LStart startAction80Anim4020TurnAfter{80, 4020, kStartTurnAfter};
inline constexpr LStart startAction175Anim4120TurnAfter{175, 4120, kStartTurnAfter};
inline constexpr LStart startAction176Anim4130TurnAfter{176, 4130, kStartTurnAfter};
inline constexpr LStart startAction149Anim2530TurnAfter{149, 2530, kStartTurnAfter};
inline constexpr LStart startAction150Anim2540TurnAfter{150, 2540, kStartTurnAfter};
inline constexpr LStart startAction187Anim2830TurnAfter{187, 2830, kStartTurnAfter};
// The numbers of the beam start; the function below also clears the variant.
inline constexpr LStart startAction186Anim2820StopTurnAfterNumbers{186, 2820,
                                                                   kStartStop | kStartTurnAfter};
void startAction186Anim2820StopVariantTurnAfter(LCharacter& c);
