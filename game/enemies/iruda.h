// The iruda (type 51): a melee enemy with a five-hit B chain that goes on only after hits, a
// short lunge on A and a command attack on down-left or down-right. Its set-up, operations,
// action table, handler rows and think rules live in iruda.cpp; this header gives its registry
// row and the pieces the tests name. Constant data; main thread only.
#pragma once

#include <span>

#include "game/actions/chara_type_registry.h"
#include "game/actions/handler_rows.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kIrudaTypeId = 51;

LCharaTypeRow irudaTypeRow();
void iruda_init(LCharacter& c);
bool iruda_dispatchAction(LCharacter& c);
bool iruda_handleButtonA(LCharacter& c);
bool iruda_think(LCharacter& c);
