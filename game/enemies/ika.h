// The squid bosses: the ika (type 14) and its second form, the ika2 (type 15). Both keep a fan of
// eight kunai markers (ika_fan.h) that they renew, spend and launch; the ika fights with a
// five-hit B chain, ink, a smoke teleport behind its target, a dive with a slide, glides and an
// air jump; the ika2 adds an air launch with a hover and a dive that blows its victim up, and a
// counter stance that answers a blocked blow with a bomb. Set-ups, operations, action tables,
// handler rows and think rules live in ika.cpp and ika2.cpp; this header gives their registry
// rows and the pieces the tests name. Constant data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"

inline constexpr std::uint16_t kIkaTypeId = 14;
inline constexpr std::uint16_t kIka2TypeId = 15;

LCharaTypeRow ikaTypeRow();
LCharaTypeRow ika2TypeRow();

void ika_init(LCharacter& c);
bool ika_dispatchAction(LCharacter& c);
bool ika_checkMoveInput(LCharacter& c);
bool ika_handleButtonB(LCharacter& c);
bool ika_handleButtonA(LCharacter& c);
bool ika_handleCommand(LCharacter& c);
bool ika_think(LCharacter& c);

void ika2_init(LCharacter& c);
bool ika2_dispatchAction(LCharacter& c);
bool ika2_handleButtonB(LCharacter& c);
bool ika2_handleCommand(LCharacter& c);
