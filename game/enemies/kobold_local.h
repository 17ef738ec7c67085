// The kobold's own starts and updates, shared by its two source files. None of its starts turns.
// Constant data and main-thread functions.
#pragma once

#include "game/actions/start_descriptor.h"

class LCharacter;

inline constexpr LStart startAction96Anim2010Stop{96, 2010, kStartStop};
inline constexpr LStart startAction99Anim2011{99, 2011, 0};
inline constexpr LStart startAction101Anim2012{101, 2012, 0};
inline constexpr LStart startAction104Anim2020{104, 2020, 0};

// The air attack of both buttons: no re-entry test, 166 with animation 4010, vz 0, vy x 0.8.
void kobold_startAirAttack166(LCharacter& c);

void kobold_updateSlingAim96(LCharacter& c);
void kobold_updateSlingHold99(LCharacter& c);
void kobold_updateSlingShot101(LCharacter& c);
void kobold_updateReload156(LCharacter& c);
void kobold_updateRollingBomb142(LCharacter& c);
void kobold_updateLowBomb137(LCharacter& c);
void kobold_updateLobbedBomb132(LCharacter& c);
void kobold_updateBuryBomb186(LCharacter& c);
void kobold_updateBuryBomb187(LCharacter& c);
