// What a received member record may hold. A record outside these bounds is refused whole; the
// game tables that know an item's category and a stage's kind are reached through the two
// hooks (both accept any in-range id until set).
#pragma once

#include <cstdint>
#include <functional>

#include "game/online/net_room_member.h"

struct NetMemberBounds {
    static constexpr int kCharacterMax = 78;
    static constexpr int kLevelMin = 1, kLevelMax = 99;
    static constexpr int kStatMax = 160;
    static constexpr int kItemIdMax = 182;
    static constexpr int kStageMax = 426;
    static constexpr int kGradeMax = 6;
    static constexpr int kRateMax = 100000;
    static constexpr int kCountdownMax = 120;

    // (equipment category 0..4, item id 1..182) -> whether the item belongs to the category.
    std::function<bool(int, int)> itemFits;
    // (stage 0..426, the room's game code) -> whether the stage's kind fits the game.
    std::function<bool(int, std::uint8_t)> stageFits;
};

// Character colours the character select offers: four for types 1-4, two for the others.
int netColourCount(int character);
// Whether every bounded field of the record is in range for a room of this game code.
bool netMemberInBounds(const NetRoomMember& member, std::uint8_t gameCode,
                       const NetMemberBounds& bounds);
