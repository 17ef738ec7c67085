// The samurai (type 6, asset "samurai"): a sword fighter with two three-hit chains (B, and A,
// whose first cut may cut into the B chain but not into its own), a charge slash whose level
// grows while A stays held, ground and air counter stances that strike back when a blow meets
// them, a swooping air dive, a quake stomp and a remote slash that lands on the lock-on target.
// Its set-up, operations, action table, handler rows and think rules live in samurai.cpp and the
// updates in the samurai_*_updates files; this header gives its registry row and the pieces the
// tests name. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/handler_rows.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kSamuraiTypeId = 6;

LCharaTypeRow samuraiTypeRow();
void samurai_init(LCharacter& c);
bool samurai_dispatchAction(LCharacter& c);
bool samurai_handleButtonB(LCharacter& c);
bool samurai_handleButtonA(LCharacter& c);
bool samurai_handleCommand(LCharacter& c);
bool samurai_think(LCharacter& c);
