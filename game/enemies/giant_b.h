// The giant_b (type 39): a heavy ground fighter whose attacks mostly carry super armour: the aimed
// jab, three armoured blows, a stomp with flat rings and camera shake, a stone tower raised in
// front of it, a long advance that ends where its lock-on target stood when it began, a blow whose
// follow-up runs only after a hit, and two air attacks. It spends no MP. Its table, handlers and
// think are in giant_b.cpp, its updates in giant_b_updates.cpp. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kGiantBTypeId = 39;
// The advance covers the target's distance over animation frames 20 to 79 (at most this far).
inline constexpr float kGiantBAdvanceReach = 12.0f;

// The advance: velocity 0 and, with a live lock-on target, the aim at its spot (facing it, the x
// step per update and the depth difference); without one it keeps the facing the command gave.
void giant_b_startAimedAdvance156(LCharacter& c);
// Velocity 0 and the connect latch cleared.
void startAction191Anim3510StopClearLatch(LCharacter& c);

// The advance's aim, kept in the per-action words.
bool giantBAdvanceAimed(const LCharacter& c);
float giantBAdvanceStep(const LCharacter& c);
float giantBAdvanceDepth(const LCharacter& c);

LCharaTypeRow giantBTypeRow();
void giant_b_init(LCharacter& c);
bool giant_b_dispatchAction(LCharacter& c);
bool giant_b_think(LCharacter& c);

void giant_b_updateArmouredThenIdle(LCharacter& c);
void giant_b_updateArmouredThenAction148(LCharacter& c);
void giant_b_updateStoneTower148(LCharacter& c);
void giant_b_updateAimedAdvance156(LCharacter& c);
void giant_b_updateAction157(LCharacter& c);
void giant_b_updateStomp186(LCharacter& c);
void giant_b_updateAction191(LCharacter& c);
void giant_b_updateArmouredThenAction193(LCharacter& c);
void giant_b_updateAirAction79(LCharacter& c);
