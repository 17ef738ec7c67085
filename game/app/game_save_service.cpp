/*
 * Forwards save, load and reset to the free functions, handing them the one record, settings and
 * store it owns.
 */
#include "game/app/game_save_service.h"

#include "engine/core/app/platform_info.h"
#include "game/save/save_game_data.h"

LGameSaveService::LGameSaveService(GameApp* app, LGameSoundPlayer* sound) : settings_(app, sound) {
    // The record points into this object, so a copied service would still refer to the first one's
    // achievements.
    data_.achievements = &achievements_;
}

void LGameSaveService::resetGameData(bool clearKeptValue) {
    ::resetGameData(data_, settings_, clearKeptValue, isLanguageJapanese());
}

int LGameSaveService::saveGameData() {
    return ::saveGameData(data_, settings_, store_);
}

LLoadOutcome LGameSaveService::loadAndApplyGameData() {
    return ::loadAndApplyGameData(data_, settings_, store_);
}
