// The fighting demon lord's own starts and per-action updates, shared by its files. Starts that
// clear or keep the per-action words are functions around a descriptor; the descriptors name
// every animation the type plays. Main thread only.
#pragma once

#include "game/actions/start_descriptor.h"

class LCharacter;

// The chain: a press goes on whether or not the attack hit, so the steps keep the latch.
inline constexpr LStart startAction66Anim2020Step1{66, 2020, kStartStep, 1};
inline constexpr LStart startAction67Anim2030TurnStep2{67, 2030, kStartTurn | kStartStep, 2};
inline constexpr LStart startAction68Anim2040Step2{68, 2040, kStartStep, 2};
inline constexpr LStart startAction69Anim2050TurnStep3{69, 2050, kStartTurn | kStartStep, 3};
inline constexpr LStart startAction70Anim2060Step3{70, 2060, kStartStep, 3};

// The spells' wind-ups, casts and recoveries.
inline constexpr LStart startAction127Anim2210TurnStop{127, 2210, kStartTurn | kStartStop};
inline constexpr LStart startAction128Anim2220{128, 2220, 0};
inline constexpr LStart startAction129Anim2230{129, 2230, 0};
inline constexpr LStart startAction150Anim2510TurnStop{150, 2510, kStartTurn | kStartStop};
inline constexpr LStart startAction151Anim2520{151, 2520, 0};
inline constexpr LStart startAction152Anim2530{152, 2530, 0};
inline constexpr LStart startAction153Anim2510TurnStop{153, 2510, kStartTurn | kStartStop};
inline constexpr LStart startAction154Anim2520{154, 2520, 0};
inline constexpr LStart startAction155Anim2530{155, 2530, 0};
inline constexpr LStart startAction199Anim2510TurnStop{199, 2510, kStartTurn | kStartStop};
inline constexpr LStart startAction200Anim2520{200, 2520, 0};
inline constexpr LStart startAction201Anim2530{201, 2530, 0};
inline constexpr LStart startAction204Anim2510TurnStop{204, 2510, kStartTurn | kStartStop};
inline constexpr LStart startAction205Anim2520{205, 2520, 0};
inline constexpr LStart startAction206Anim2530{206, 2530, 0};

// Starts that give the per-action words their meaning (each after the re-entry test).
void startAction128Anim2220ClearVariant(LCharacter& c);  // the tower count := 0
void startAction148Anim2520ClearWords(LCharacter& c);
void startAction154Anim2520ClearWords(LCharacter& c);
void startAction187Anim3420ClearWords(LCharacter& c);     // hop direction and countdown := 0
void startAction199Anim2510TurnStopKeepX(LCharacter& c);  // the pinned x as a float
void startAction200Anim2520ClearWords(LCharacter& c);
void startAction205Anim2520ClearWords(LCharacter& c);

// x moves by d toward the facing when d is positive ("ahead").
float maou2Ahead(const LCharacter& c, float d);

// The chain (maou2_spells.cpp).
void maou2_updateAction65(LCharacter& c);
void maou2_updateAction66(LCharacter& c);
void maou2_updateAction67(LCharacter& c);
void maou2_updateAction68(LCharacter& c);
void maou2_updateAction69(LCharacter& c);
void maou2_updateAction70(LCharacter& c);
// The wind-ups and the guard step.
void maou2_updateAction124(LCharacter& c);
void maou2_updateAction127(LCharacter& c);
void maou2_updateAction132(LCharacter& c);
void maou2_updateAction137(LCharacter& c);
void maou2_updateAction150(LCharacter& c);
void maou2_updateAction153(LCharacter& c);
void maou2_updateAction186(LCharacter& c);
void maou2_updateAction204(LCharacter& c);
// The spells.
void maou2_updateAction125(LCharacter& c);
void maou2_updateAction128(LCharacter& c);
void maou2_updateAction133(LCharacter& c);
void maou2_updateAction138(LCharacter& c);
void maou2_updateAction147(LCharacter& c);
void maou2_updateAction148(LCharacter& c);
void maou2_updateAction151(LCharacter& c);
void maou2_updateAction154(LCharacter& c);
void maou2_updateAction199(LCharacter& c);
void maou2_updateAction200(LCharacter& c);
void maou2_updateAction205(LCharacter& c);
void maou2_updateLockOn(LCharacter& c);
// The lane hop (maou2_lane_hop.cpp).
void maou2_updateAction187(LCharacter& c);
