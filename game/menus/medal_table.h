// The medals the menus announce (13..27): their names and reward items, and the achievement
// rows that name them.
#pragma once

#include <array>
#include <cstdint>

struct LMedalRow {
    const char16_t* english;
    const char16_t* japanese;
    std::uint16_t rewardItem;    // 0: none
    std::int8_t achievementRow;  // -1: none
};

inline constexpr int kAnnouncedMedalCount = 15;
extern const std::array<LMedalRow, kAnnouncedMedalCount> kMedalTable;  // medal 13 first
