// Save data as the application reaches it: the save record and play state (game/save), the
// game's achievements, and the record's road to the cloud file and the live settings. One
// implementation is installed at set-up (LGameSaveService). Main thread only.
#pragma once

#include "game/save/game_data.h"
#include "game/save/save_store.h"

class LAchievements;

class LSaveData {
public:
    virtual ~LSaveData() = default;
    virtual LGameData& gameData() = 0;
    virtual LAchievements& achievements() = 0;
    // The defaults of a new game, applied to the live settings.
    virtual void resetGameData(bool clearKeptValue) = 0;
    // Stores the live settings into the record and writes it: 0 success (the unsaved mark is
    // cleared), 2, 4, 5 or 7 failure (the record and its unsaved mark stay).
    virtual int saveGameData() = 0;
    // Reads the record; on success it replaces the save record and is applied. Otherwise 2: no
    // save file exists; 4: none holds a valid record and each was copied aside, so new data may
    // replace them; 7: a file could not be read (or kept aside) and nothing may replace it.
    virtual LLoadOutcome loadAndApplyGameData() = 0;
};
