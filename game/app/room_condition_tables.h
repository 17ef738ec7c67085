// The condition tables of the online room dialogs: the room search (by room role and play type)
// and the room wish (by play type). Each row is a condition with its options or the closing
// action row. The chosen options live in one selection array per table for the whole run of
// the program, so the next dialog starts from them. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct RoomConditionText {
    const char16_t* japanese;
    const char16_t* english;
};

struct RoomConditionRow {
    RoomConditionText label;
    std::int32_t kind;  // 0 option row, 1 action row
    float top;          // screen-0 pixels
    std::int32_t optionCount;
    std::array<RoomConditionText, 8> options;
};

// A table with its selection array (empty for a play type without one).
struct RoomConditionTable {
    std::span<const RoomConditionRow> rows;
    std::span<std::int32_t> selection;
};

RoomConditionTable roomSearchTable(int roomRole, int playType);
RoomConditionTable roomWishTable(int playType);
// Puts every selection array back to its starting values.
void resetRoomSelections();
