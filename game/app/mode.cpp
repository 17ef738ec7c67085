/*
 * Keeps the current game mode's pointer, which it does not own, and looks up mode names in the
 * mode table.
 */
#include "game/app/mode.h"

#include "engine/core/app/platform_info.h"
#include "game/app/game_mode_table.h"
#include "game/app/language_setting.h"

namespace {
LGameMode* g_currentGameMode = nullptr;
}

LGameMode* currentGameMode() {
    return g_currentGameMode;
}
void setCurrentGameMode(LGameMode* mode) {
    g_currentGameMode = mode;
}

std::u16string LGameMode::displayName() const {
    // Also guards the table index: modeId is -1 until the machine sets it.
    if (!isGameModeId(modeId)) return u"-";
    const bool japanese = language ? *language == kLanguageJapanese : isLanguageJapanese();
    const LGameModeRow& row = kGameModeTable[modeId];
    return japanese ? row.japaneseName : row.englishName;
}

std::u16string LGameMode::modeName() const {
    return isGameModeId(modeId) ? kGameModeTable[modeId].key : u"-";
}
