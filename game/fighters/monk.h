// The monk (type 5, asset "monk"): a close-range fighter with a three-step B chain that goes on
// only after hits, a dash strike, light pillars and light streaks, a guard he can walk in, two
// flare streams, a heal-aura shot and two standing auras that spend MP every step to heal (or
// refill the MP of) everyone near him and hurt the undead. His set-up, operations, action table,
// handler rows and think rules live in monk.cpp, the updates in the monk_*.cpp files; this header
// gives his registry row and the pieces the tests name. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kMonkTypeId = 5;

LCharaTypeRow monkTypeRow();
void monk_init(LCharacter& c);
bool monk_dispatchAction(LCharacter& c);
bool monk_handleButtonB(LCharacter& c);
bool monk_handleButtonA(LCharacter& c);
bool monk_handleCommand(LCharacter& c);
LThinkRules monkThinkRules();
