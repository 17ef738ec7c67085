// The king (type 50, asset "king"), built on the knight family (game/fighters/knight_family.h):
// his A chain stops after its third cut, his spell's cluster flare hits five times harder, his
// dash command is a short advance, and he has no leap at all. His set-up, tables and the updates
// he changes live in king.cpp. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kKingTypeId = 50;

LCharaTypeRow kingTypeRow();
void king_init(LCharacter& c);
bool king_handleCommand(LCharacter& c);
bool king_think(LCharacter& c);
void king_updateComboAttack110(LCharacter& c);
void king_updateSpellCast132(LCharacter& c);
void king_updateDash191(LCharacter& c);
LThinkRules kingThinkRules();
