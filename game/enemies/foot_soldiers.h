// The foot soldiers: soldier (type 30), o_soldier (35) and s_soldier (36). All three jab with
// the aimed attack on B, strike heavily on A, swing in the air, lock on and power up on
// down-down; o_soldier adds a slide into a dash and the e_soldier lunge, s_soldier a lunge and
// the zako's four-stage lunge chain. They borrow the soldiers' handlers and updates by name
// (soldier.h, soldier_common.h); their own moves are in foot_soldier_moves.h. Constant data;
// main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kFootSoldierTypeId = 30;
inline constexpr std::uint16_t kOSoldierTypeId = 35;
inline constexpr std::uint16_t kSSoldierTypeId = 36;

LCharaTypeRow footSoldierTypeRow();
LCharaTypeRow oSoldierTypeRow();
LCharaTypeRow sSoldierTypeRow();

void soldier_init(LCharacter& c);
void o_soldier_init(LCharacter& c);
void s_soldier_init(LCharacter& c);
bool soldier_think(LCharacter& c);
bool o_soldier_think(LCharacter& c);
bool s_soldier_think(LCharacter& c);
