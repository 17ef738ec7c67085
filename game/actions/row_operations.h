// Operations made of a type's rows alone, for its operation table: the dispatcher over its action
// table, an input handler over its handler rows (handleRows, handler_rows.h) and a think routine
// over its rules under the routine's gates. A type names an operation of its own only where it
// does more than run its rows, or where another type or room calls it by name. Main thread only.
//
//   constexpr LCharaTypeOps kOps = {{commonCharacterProcess, dispatchRows<kActions>,
//                                    mapCharacterInput, checkLockOnDrop, handleRows<kButtonB>,
//                                    handleRows<kButtonA>, handleRows<kCommand>, emptyOperation,
//                                    thinkRows<kThink, kThinkTargetAhead>}};
#pragma once

#include <cstdint>

#include "game/actions/action_table.h"
#include "game/actions/handler_rows.h"
#include "game/actions/think_rules.h"

class LCharacter;

// Slot 1: the current action's row of Table.
template <const auto& Table>
bool dispatchRows(LCharacter& c) {
    return dispatchAction(c, Table);
}

// Slot 8: the rules of Rules under Gates (LThinkGate bits); the routine never starts an action
// itself, so it answers false.
template <const auto& Rules, std::uint8_t Gates>
bool thinkRows(LCharacter& c) {
    runThinkRules(c, Rules, Gates);
    return false;
}
