// The bomb insect (type 26): a beetle that bites, spits a fireball and, armed (147, 186), walks,
// charges its bomb with MP while B is held (189) and explodes on the spot (162), or rises, hovers
// over its lock-on target and dives onto it (191 to 194). Every explosion hurts the insect by ten
// times the charge, knocks it down or kills it, and leaves the charge at 1. The charge lives in
// air counter 3. Its set-up, operations, tables and think rules live in bominsect.cpp, its
// updates and the explosion in bominsect_updates.cpp. Constant data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kBominsectTypeId = 26;
inline constexpr std::int16_t kBominsectFirstCharge = 100;
inline constexpr std::int16_t kBominsectTopCharge = 10001;  // the last increment starts at 10000
inline constexpr int kBominsectChargeMp = 10, kBominsectFireballMp = 20;

LCharaTypeRow bominsectTypeRow();
void bominsect_init(LCharacter& c);
bool bominsect_dispatchAction(LCharacter& c);
bool bominsect_think(LCharacter& c);
// The rules of the armed stance (186) and of every other action.
LThinkRules bominsectArmedThinkRules();
LThinkRules bominsectThinkRules();

// The bomb charge (air counter 3).
std::int16_t& bominsectCharge(LCharacter& c);
// The blast radius of a charge: 2 below 100, 3 below 200, 4 below 300, then 5.
float bominsectBlastRadius(int charge);
// The explosion at the insect's x and z and at height y: the blast (damage the charge), the
// self-damage of ten times the charge, the charge back to 1, then a knock-down or the defeat.
void bominsectExplode(LCharacter& c, float y);
