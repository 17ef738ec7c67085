// The state of a new game: the save record's and the play state's defaults. Pushing the
// record's settings into the live services is the caller's next step (save_settings.h). Main
// thread only.
#pragma once

#include "game/save/game_data.h"

// Fills the record and the play state with the defaults. The kept value survives unless
// clearKeptValue; language is 1 when japanese.
void resetGameRecord(LGameData& data, bool clearKeptValue, bool japanese);
