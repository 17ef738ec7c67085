// The killer bee (type 29): a small flier that steers while it falls, stings in a short chain
// (199, 200 and the shot 201), fires a blue flare after a muzzle flash (142 to 145) and spends MP
// on three dashes (a ground dash that can climb, an air dash that sinks, a diving dash). Every
// start faces the held direction last (right wins). Its set-up, operations, action table,
// handlers and think rules live in killerbee.cpp, its updates in killerbee_updates.cpp and
// killerbee_dashes.cpp. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kKillerbeeTypeId = 29;

LCharaTypeRow killerbeeTypeRow();
void killerbee_init(LCharacter& c);
bool killerbee_dispatchAction(LCharacter& c);
bool killerbee_handleButtonB(LCharacter& c);
bool killerbee_handleButtonA(LCharacter& c);
bool killerbee_handleCommand(LCharacter& c);
bool killerbee_think(LCharacter& c);
