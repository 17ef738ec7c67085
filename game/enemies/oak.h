// The oak (type 25): a sturdy club fighter that walks while it guards, with the aimed jab, a
// side swing, a low sweep, a rising strike, a hop and a three-stage air attack. Its set-up,
// operations, action table, handler rows and think bands live in oak.cpp, its own moves in
// oak_moves.h. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kOakTypeId = 25;
inline constexpr float kOakReach = 1.44f;

LCharaTypeRow oakTypeRow();
void oak_init(LCharacter& c);
bool oak_handleButtonB(LCharacter& c);
bool oak_handleCommand(LCharacter& c);
bool oak_think(LCharacter& c);
