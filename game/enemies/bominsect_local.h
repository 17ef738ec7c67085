// The bomb insect's own starts and updates, shared by its two source files. Its starts write the
// numbers and then face the held direction (right wins); the stance, the explosion, the take-off
// and the disarm also stop. Constant data and main-thread functions.
#pragma once

#include "game/actions/start_descriptor.h"

class LCharacter;

inline constexpr LStart startAction162Anim3810StopTurnAfter{162, 3810,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart startAction186Anim3410StopTurnAfter{186, 3410,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart startAction187Anim3510TurnAfter{187, 3510, kStartTurnAfter};
inline constexpr LStart startAction188Anim3610TurnAfter{188, 3610, kStartTurnAfter};
inline constexpr LStart startAction189Anim3710TurnAfter{189, 3710, kStartTurnAfter};
inline constexpr LStart startAction191Anim2810StopTurnAfter{191, 2810,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart startAction192Anim2820TurnAfter{192, 2820, kStartTurnAfter};
// The numbers of the hover's start; bominsect_startAction193 also moves onto the lock-on target.
inline constexpr LStart startAction193Anim2830TurnAfter{193, 2830, kStartTurnAfter};
inline constexpr LStart startAction194Anim2860TurnAfter{194, 2860, kStartTurnAfter};

void bominsect_startAction193(LCharacter& c);

void bominsect_updateAction66(LCharacter& c);
void bominsect_updateAction147(LCharacter& c);
void bominsect_updateArmed186(LCharacter& c);
void bominsect_updateWalkRight187(LCharacter& c);
void bominsect_updateWalkLeft188(LCharacter& c);
void bominsect_updateCharge189(LCharacter& c);
void bominsect_updateTakeOff191(LCharacter& c);
void bominsect_updateRise192(LCharacter& c);
void bominsect_updateHover193(LCharacter& c);
void bominsect_updateDive194(LCharacter& c);
void bominsect_updateExplodeOnLanding(LCharacter& c);
void bominsect_updateExplode162(LCharacter& c);
void bominsect_updateAction174(LCharacter& c);
void bominsect_updateAction190(LCharacter& c);
