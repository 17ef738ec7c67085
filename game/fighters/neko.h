// The neko (type 8, asset "neko"), the acrobat: a seven-step B combo with two lunges that goes on
// only after hits, a three-step air combo, a decaying slide, a rising uppercut, a dash that a side
// wall stops, a forward hop, a steerable dive and an aimed dive that rebounds off what it hits,
// and a throw that tosses a random recovery item or bomb at the lock-on target (neko_throw.h).
// Her set-up, operations, action table, handler rows and think rules live in neko.cpp and the
// updates in the neko_*_updates files; this header gives her registry row and the pieces the
// tests name. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kNekoTypeId = 8;

LCharaTypeRow nekoTypeRow();
void neko_init(LCharacter& c);
bool neko_think(LCharacter& c);
LThinkRules nekoThinkRules();

// The dive direction code of 212 and 213 (1 left, 2 right, 0 straight down).
std::uint8_t nekoDiveCode(const LCharacter& c);
