// The skeleton's starts and updates, shared by its rooms. The per-action word holds the lunge's
// speed flag (142, 143: 1 fast) or the MP remembered by a power-up (147, 187); the connect latch
// is the dive's state (0 no hit, 1 the dive just hit, 2 the bounce applied); per-type handle 0
// is the group power-up's aura. Main thread only.
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/objects/character.h"

inline constexpr LStart skeleton_startAction96Anim2030AlwaysTurnStopZ{
    96, 2030, kStartAlways | kStartTurn | kStartStopZ};
inline constexpr LStart skeleton_startAirAttack78Numbers{78, 4010, kStartAlways | kStartStopZ};
inline constexpr LStart skeleton_startAction79Anim4020StopZNumbers{79, 4020, kStartStopZ};
inline constexpr LStart skeleton_startAction80Anim4030StopZ{80, 4030, kStartStopZ};
inline constexpr LStart skeleton_startAction81Anim4040StopZ{81, 4040, kStartStopZ};
inline constexpr LStart skeleton_startAction82Anim4050StopZ{82, 4050, kStartStopZ};
inline constexpr LStart skeleton_startAction143Anim2220StopZ{143, 2220, kStartStopZ};
inline constexpr LStart skeleton_startAction150Anim2240Stop{150, 2240, kStartStop};
inline constexpr LStart skeleton_startAction151Anim2250StopZ{151, 2250, kStartStopZ};
inline constexpr LStart skeleton_startAction152Anim2260StopZ{152, 2260, kStartStopZ};
inline constexpr LStart skeleton_startAirAttack212Numbers{212, 4110, kStartStopZ};
inline constexpr LStart skeleton_startAction213Anim4120StopZ{213, 4120, kStartStopZ};
inline constexpr LStart skeleton_startAction214Anim4130StopZ{214, 4130, kStartStopZ};
inline constexpr LStart skeleton_startAction215Anim4140StopZ{215, 4140, kStartStopZ};
inline constexpr LStart skeleton_startAction216Anim4150StopZ{216, 4150, kStartStopZ};
inline constexpr LStart skeleton_startAction187Anim2820StopZ{187, 2820, kStartStopZ};
inline constexpr LStart skeleton_startAction188Anim2830StopZ{188, 2830, kStartStopZ};

// 78 without a re-entry test and 212 with one: depth velocity 0, the x velocity halved while
// the arrow away from the facing is held.
void skeleton_startAirAttack78(LCharacter& c);
void skeleton_startAirAttack212(LCharacter& c);
// 79: the dive, its connect latch cleared.
void skeleton_startAction79Anim4020StopZ(LCharacter& c);

void skeleton_updateAirSlash78(LCharacter& c);
void skeleton_updateDive79(LCharacter& c);
void skeleton_updateBounce80(LCharacter& c);
void skeleton_updateAction81(LCharacter& c);
void skeleton_updateAction82(LCharacter& c);
void skeleton_updateAirStab212(LCharacter& c);
void skeleton_updateDive213(LCharacter& c);
void skeleton_updateWindup142(LCharacter& c);
void skeleton_updateLunge143(LCharacter& c);
void skeleton_updateWindup150(LCharacter& c);
void skeleton_updateRush151(LCharacter& c);
void skeleton_updateLieDown156(LCharacter& c);
void skeleton_updateAction186(LCharacter& c);
void skeleton_updateAction214(LCharacter& c);
void skeleton_updateAction215(LCharacter& c);
void skeleton_updateAction216(LCharacter& c);
void skeleton_updatePowerUp147(LCharacter& c);
void skeleton_updateGroupPowerUp187(LCharacter& c);
// After every dispatch: a damage reaction ends the group power-up's aura.
void skeleton_endAuraWhenHit(LCharacter& c);

inline constexpr int kSkeletonLieDownSteps = 300;
inline constexpr int kSkeletonGroupPowerUpEnd = 112;
