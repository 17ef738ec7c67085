// The heroine (type 1, asset "vosk"), the sample fighter: a sword fighter with a four-step B chain
// that goes on only after hits, an A combination, a dash slash, a rising slash, a magic circle
// that ends in a homing power flare, two air glides and a diving strike that explodes on landing.
// Her set-up, operations, action table, handler rows and think rules live in vosk.cpp and the
// updates in the vosk_*_updates files; this header gives her registry row and the pieces the
// tests name. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kVoskTypeId = 1;

LCharaTypeRow voskTypeRow();
void vosk_init(LCharacter& c);
bool vosk_think(LCharacter& c);
