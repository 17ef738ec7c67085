// The bandit henchmen touzokuzako1 (type 37) and touzokuzako2 (type 38): the soldier
// henchman's B and A handlers and power-up, a hop attack and an air dive on down-down, and for
// touzokuzako1 a forward slide on the facing diagonal. Their set-ups, operations, action
// tables, handler rows and think bands live in touzokuzako.cpp, their moves in
// touzokuzako_moves.h. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kTouzokuzako1TypeId = 37;
inline constexpr std::uint16_t kTouzokuzako2TypeId = 38;

LCharaTypeRow touzokuzako1TypeRow();
LCharaTypeRow touzokuzako2TypeRow();
void touzokuzako1_init(LCharacter& c);
void touzokuzako2_init(LCharacter& c);
bool touzokuzako1_handleCommand(LCharacter& c);
