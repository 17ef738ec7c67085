// The save record's road between the cloud file, the live settings and the defaults: a new
// game's record, applying and storing the settings, saving and loading. Every screen that saves
// calls saveGameData and shows its own texts. Main thread only; saving and loading wait for the
// cloud-save thread.
//
//   LLoadOutcome loaded = loadAndApplyGameData(data, settings, store);
//   if (loaded.code != 0) { resetGameData(data, settings, true, japanese); saveGameData(...); }
#pragma once

#include "game/save/game_data.h"
#include "game/save/live_settings.h"
#include "game/save/save_store.h"

// The defaults (save_defaults.h), then applySavedSettings.
void resetGameData(LGameData& data, LLiveSettings& settings, bool clearKeptValue, bool japanese);
// Volumes, language, layout, vertical sync, full screen and key configuration into the
// program; a record from before the online ring existed gets an empty ring.
void applySavedSettings(LGameData& data, LLiveSettings& settings);
// The live volumes, language and screen layout into the record, without saving.
void storeLiveSettings(LGameData& data, const LLiveSettings& settings);
// Stores the live settings into the record and writes it; 0 clears the unsaved-changes flag,
// a failure keeps the record and the flag as they are.
int saveGameData(LGameData& data, const LLiveSettings& settings, LSaveStore& store);
// Reads the record; on success it replaces the save record and is applied, otherwise nothing
// changes.
LLoadOutcome loadAndApplyGameData(LGameData& data, LLiveSettings& settings, LSaveStore& store);
