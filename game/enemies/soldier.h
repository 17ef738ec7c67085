// The soldiers (types 31 to 34): e_soldier, the larger e_soldier_h and the charging e_soldier_b
// share one operation table; e_soldier_zako has its own, with a longer lunge chain. All of them
// jab with an aimed attack, swing in the air, power up and lunge (soldier_common.h holds the
// shared actions). Their set-ups, operations, action tables, handler rows and think rules live
// in soldier.cpp. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kSoldierTypeId = 31;
inline constexpr std::uint16_t kSoldierHTypeId = 32;
inline constexpr std::uint16_t kSoldierZakoTypeId = 33;
inline constexpr std::uint16_t kSoldierBTypeId = 34;
inline constexpr float kSoldierReach = 1.44f;

LCharaTypeRow soldierTypeRow();
LCharaTypeRow soldierHTypeRow();
LCharaTypeRow soldierZakoTypeRow();
LCharaTypeRow soldierBTypeRow();

void e_soldier_init(LCharacter& c);
void e_soldier_h_init(LCharacter& c);
void e_soldier_zako_init(LCharacter& c);
void e_soldier_b_init(LCharacter& c);
bool e_soldier_handleButtonB(LCharacter& c);
bool e_soldier_handleButtonA(LCharacter& c);
bool e_soldier_zako_handleButtonB(LCharacter& c);
bool e_soldier_zako_handleButtonA(LCharacter& c);
bool e_soldier_think(LCharacter& c);
LThinkRules soldierThinkRules();
LThinkRules soldierZakoThinkRules();
