// The oak's own starts and updates: the guard walk (163) and its turn (162), which keep the
// ground guard every step, the rising strike (147 into 148), the hop (191 into 192) and the
// three-stage air attack (174, 175, 176). The starts other types borrow are named here. Main
// thread only.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/enemies/enemy_shared_starts.h"

class LCharacter;

inline constexpr LStart startAction79Anim4010AlwaysStop{79, 4010, kStartAlways | kStartStop};
inline constexpr LStart startAction132Anim2310AlwaysStop{132, 2310, kStartAlways | kStartStop};
inline constexpr LStart startAction147Anim2510{147, 2510, 0};
inline constexpr LStart startAction162Anim3410Stop{162, 3410, kStartStop};
inline constexpr LStart startAction163Anim3420{163, 3420, 0};
inline constexpr LStart startAction186Anim3510Stop{186, 3510, kStartStop};
inline constexpr LStart startAction191Anim2810Stop{191, 2810, kStartStop};
inline constexpr LStart startAction192Anim2820{192, 2820, 0};

// 147 rising: velocity (0, 0.1, 0).
void startAction147Anim2510Rise(LCharacter& c);
// 162 (velocity 0) and 163 (velocity kept); both set the ground guard, also when refused.
void oak_startGuardTurn162(LCharacter& c);
void oak_startGuardWalk163(LCharacter& c);
// 192: x velocity 0.1 toward the facing, y velocity 0.1, depth velocity kept.
void startAction192Anim2820Hop(LCharacter& c);

void oak_updateGuardHold27(LCharacter& c);
void oak_updateGuardTurn162(LCharacter& c);
void oak_updateGuardWalk163(LCharacter& c);
void oak_updateHopWindup191(LCharacter& c);
void oak_updateAirAttack174(LCharacter& c);
void oak_updateAirAttack175(LCharacter& c);

inline constexpr float kOakRise = 0.1f, kOakHop = 0.1f;
