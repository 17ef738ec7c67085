// The 42 game modes by id: the anime-set group each needs, its key and its display names, and
// the factory that builds a mode for an id.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "game/app/mode.h"

constexpr int kGameModeCount = 42;
constexpr int kNoGameMode = 42;

enum LGameModeId : int {
    GAMEMODE_INIT = 0,
    GAMEMODE_BOOT_LOGO = 5,
    GAMEMODE_OP_MOVIE = 6,
    GAMEMODE_TITLE = 7,
    GAMEMODE_STAGE = 8,
    GAMEMODE_SELECT_QUEST = 9,
    GAMEMODE_SELECT_CHARA = 10,
    GAMEMODE_QUEST_RESULT = 11,
    GAMEMODE_LEVEL_UP = 12,
    GAMEMODE_EQUIP = 13,
    GAMEMODE_SELECT_PLAYMODE = 17,
    GAMEMODE_NET_INIT = 19,
    GAMEMODE_NET_EXIT = 20,
    GAMEMODE_NET_SETUP_GAME = 23,
    GAMEMODE_NET_RANKING = 24,
    GAMEMODE_NET_RANK_VERSUS_RESULT = 25,
};

struct LGameModeRow {
    std::uint16_t animeSetGroup;  // 0 = none
    const char16_t* key;
    const char16_t* japaneseName;
    const char16_t* englishName;
};
extern const std::array<LGameModeRow, kGameModeCount> kGameModeTable;

constexpr bool isGameModeId(int id) {
    return static_cast<unsigned>(id) < static_cast<unsigned>(kGameModeCount);
}

enum class LGameModeOperation : int { Create = 0, StaticInit = 1, StaticFinal = 2 };

// Create builds the mode of the id (modeId not set, not started); null for an id outside
// 0..41 or when it cannot be made. The static operations do nothing and answer null.
std::unique_ptr<LGameMode> createGameMode(LGameModeOperation operation, int id);
