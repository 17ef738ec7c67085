// The thief (type 2, asset "touzoku"): a five-hit B chain that ends in a scripted leap, a
// three-hit air chain, gadgets paid with MP (a lobbed bomb for 50, an explosion over the head for
// 100, a burst around the body for 200), two rushing commands, a dive that lands into a second
// chain continued with A, a level air dash on a double tap and one double jump per airtime. Its
// set-up, operations, tables and think rules live in touzoku.cpp, the updates in the
// touzoku_*_updates files and the gadgets in touzoku_gadgets.cpp; this header gives its registry
// row and the pieces the tests name. Constant data; main thread only.
#pragma once

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kTouzokuTypeId = 2;

// The gadgets' prices in MP, paid on the update that makes the shot or the burst.
inline constexpr std::int16_t kTouzokuBombCost = 50;
inline constexpr std::int16_t kTouzokuExplosionCost = 100;
inline constexpr std::int16_t kTouzokuBurstCost = 200;

LCharaTypeRow touzokuTypeRow();
void touzoku_init(LCharacter& c);
bool touzoku_dispatchAction(LCharacter& c);
bool touzoku_checkMoveInput(LCharacter& c);
bool touzoku_handleCommand(LCharacter& c);
bool touzoku_think(LCharacter& c);
LThinkRules touzokuThinkRules();
