/*
 * Binds the knight family's shared tables to type 9: the registry row carries dknight_init, which
 * sets a character up with the operation table whose handlers run those tables.
 */
#include "game/fighters/dknight.h"

#include "game/actions/common_actions.h"
#include "game/actions/row_operations.h"

namespace dknight_rows {

// dknight2's table also uses both button handlers and dknight_think, so changing them alters both
// types.
constexpr LCharaTypeOps kOps = {{commonCharacterProcess, dispatchRows<kKnightActions>,
                                 mapCharacterInput, checkLockOnDrop, dknight_handleButtonB,
                                 dknight_handleButtonA, dknight_handleCommand, emptyOperation,
                                 dknight_think}};

}  // namespace dknight_rows

void knightSetUp(LCharacter& c, const LCharaTypeOps& ops, std::uint16_t typeId) {
    typeSetUp(c, ops, typeId, kKnightLaneFrames);
    // The command handler allows an air leap only below two counted leaps, so a stale count could
    // refuse it.
    c.typeWork.airCounters[2] = 0;
}

void dknight_init(LCharacter& c) {
    knightSetUp(c, dknight_rows::kOps, kDknightTypeId);
}

bool dknight_handleCommand(LCharacter& c) {
    return knightHandleCommand(c, kKnightCommand);
}

bool dknight_think(LCharacter& c) {
    runKnightThink(c, kKnightThink);
    return false;
}

LCharaTypeRow dknightTypeRow() {
    return {kDknightTypeId, "dknight", &dknight_rows::kOps, kKnightActions, kKnightStarts,
            dknight_init,   nullptr};
}
