// The dragon (type 49): a huge flier (scale 2) that fights on the ground with fire breath, a
// charge, tail slams, a roar and MP specials (an energy orb with a damaging aura, a guide beam),
// and in the air with a swooping dive, a hovering flare stream, an air guide beam and an
// exploding flare volley; nearly every own action is armoured. One air dive blocks its air
// actions until the command handler clears air counter 3. Its set-up, operations, action table,
// handler rows and think rules live in dragon.cpp, its updates in dragon_ground_updates.cpp and
// dragon_air_updates.cpp. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kDragonTypeId = 49;

LCharaTypeRow dragonTypeRow();
void dragon_init(LCharacter& c);
bool dragon_handleButtonB(LCharacter& c);
bool dragon_handleButtonA(LCharacter& c);
bool dragon_handleCommand(LCharacter& c);
LThinkRules dragonThinkRules();
