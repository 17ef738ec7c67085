/*
 * Makes game modes by forwarding to the global createGameMode, where the leading :: gets past the
 * member of the same name.
 */
#include "game/app/mode_table_stand_in.h"

#include "game/app/game_mode_table.h"

std::unique_ptr<LGameMode> LModeTableStandIn::createGameMode(int id) {
    return ::createGameMode(LGameModeOperation::Create, id);
}
