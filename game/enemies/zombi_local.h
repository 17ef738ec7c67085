// The zombie's starts and the updates its table names. The per-action word's low half is the
// roar's paid flag (132); in the air attack (78) the connect latch marks that an arrow steered
// it. Main thread only.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/objects/character.h"

inline constexpr LStart zombi_startCombo96{96, 2030, kStartStep, 2};
inline constexpr LStart startAction144Anim2230Stop{144, 2230, kStartStop};
inline constexpr LStart zombi_startHop143Numbers{143, 2220, 0};
inline constexpr LStart zombi_startLeap148Numbers{148, 2520, 0};
inline constexpr LStart zombi_startBackHop157Numbers{157, 2620, 0};
inline constexpr LStart zombi_startAirAttack78Numbers{78, 4010, 0};
inline constexpr LStart zombi_startAirSpin162Numbers{162, 4110, kStartTurn};

// 143: forward at 0.7 and up at 0.5 of the jump speed. 148: up at 0.7 of the jump speed,
// forward at the walk speed. 157: back at 0.7 of the jump speed.
void zombi_startHop143(LCharacter& c);
void zombi_startLeap148(LCharacter& c);
void zombi_startBackHop157(LCharacter& c);
// 78 with the steering flag cleared.
void zombi_startAirAttack78(LCharacter& c);
// 162: the one air spin (air counter 3 := 1), up at half the jump speed.
void zombi_startAirSpin162(LCharacter& c);

void zombi_updateHopWindup142(LCharacter& c);
void zombi_updateHopSpit143(LCharacter& c);
void zombi_updateLeapWindup147(LCharacter& c);
void zombi_updateBackHopWindup156(LCharacter& c);
void zombi_updateBackHopSpit157(LCharacter& c);
void zombi_updateRoar132(LCharacter& c);
void zombi_updateAirAttack78(LCharacter& c);
