// The trolls: the small troll (type 24) and the big troll (type 23) share one action set (a club
// swing that chains into a two-hit combo, a rush the user prolongs by pressing, a lunge, air
// attacks, a leap at the lock-on target and a 200 MP beam). The big troll's table names the
// small troll's functions where they agree and its own rows (troll_*) where it is stronger or
// slower. Registry rows, slot functions and the think rules the tests name. Constant data; main
// thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kTrollTypeId = 23;
inline constexpr std::uint16_t kTrollsmallTypeId = 24;
inline constexpr int kTrollBeamMp = 200;

LCharaTypeRow trollTypeRow();
LCharaTypeRow trollsmallTypeRow();

void trollsmall_init(LCharacter& c);
void troll_init(LCharacter& c);
bool trollsmall_handleButtonB(LCharacter& c);
bool troll_handleButtonA(LCharacter& c);
bool trollsmall_handleCommand(LCharacter& c);
bool trollsmall_think(LCharacter& c);
bool troll_think(LCharacter& c);
