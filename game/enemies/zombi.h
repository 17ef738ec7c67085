// The zombie (type 47): a two-hit claw combo, hops that spit poison blobs (50 MP each), a roar
// that doubles its Attack (300 MP), a leap, an air attack that a held arrow steers and one air
// spin per stay in the air (air counter 3, cleared by the command handler on the ground).
// Registry row, slot functions and the think rules the tests name. Constant data; main thread
// only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kZombiTypeId = 47;
inline constexpr int kZombiSpitMp = 50;
inline constexpr int kZombiRoarMp = 300;

LCharaTypeRow zombiTypeRow();
void zombi_init(LCharacter& c);
bool zombi_handleButtonB(LCharacter& c);
bool zombi_handleButtonA(LCharacter& c);
bool zombi_handleCommand(LCharacter& c);
bool zombi_think(LCharacter& c);
