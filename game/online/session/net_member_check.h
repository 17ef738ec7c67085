// What a received member record may hold. A record outside these bounds is refused whole. The
// game's tables that know an item's equipment category and a stage's kind are copied in by
// whoever makes the session record (the program's wiring does); until then any in-range item
// and stage pass.
#pragma once

#include <cstdint>
#include <vector>

#include "game/online/session/net_room_member.h"

struct NetMemberBounds {
    static constexpr int kCharacterMax = 78;
    static constexpr int kLevelMin = 1, kLevelMax = 99;
    static constexpr int kStatMax = 160;
    static constexpr int kItemIdMax = 182;
    static constexpr int kStageMax = 426;
    static constexpr int kGradeMax = 6;
    static constexpr int kRateMax = 100000;
    static constexpr int kCountdownMax = 120;

    // By item id 0..182: the equipment category 0..4 the item is worn in, or -1 (none).
    std::vector<std::int8_t> itemCategory;
    // By stage number 0..426: the stage table's kind byte.
    std::vector<std::uint8_t> stageKind;
};

// Character colours the character select offers: four for types 1-4, two for the others.
int netColourCount(int character);
// Whether every bounded field of the record is in range for a room of this game code. The stage's
// kind is checked only where the stage counts (the host's record): a guest's stage is never read.
// Stage 0 is "none chosen", and rooms of codes 241 and 255 play no stage.
bool netMemberInBounds(const NetRoomMember& member, std::uint8_t gameCode,
                       const NetMemberBounds& bounds, bool stageCounts);
