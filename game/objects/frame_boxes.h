// The boxes of the frame evaluated last: attack boxes (kind 1), the two kinds of body boxes
// (kinds 2 and 3) and the item pick-up area (kind 4), each at most 16, already scaled and mirrored
// for the object, with the frame's 20-byte attack record. The stage world holds the one set,
// overwritten by every evaluation (evalAnimation); read it before evaluating the next object. Main
// thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/rbox_file.h"

inline constexpr int kFrameBoxKinds = 4;

struct FrameBoxList {
    int count = 0;
    std::array<RboxBox, kRboxMaxBoxesPerKey> boxes{};
};

// Byte 5 of the attack record: the file's "attack on" byte on input, the new-attack flag after
// evaluation (1 when this frame starts an attack or re-arms it).
inline constexpr int kAttackNewByte = 5;

struct FrameBoxLists {
    std::array<FrameBoxList, kFrameBoxKinds> lists{};
    std::array<std::uint8_t, kRboxAttackRecordSize> attack{};
    bool attackOn = false;

    // Box kind 1..4.
    FrameBoxList& list(int kind) { return lists[kind - 1]; }
    const FrameBoxList& list(int kind) const { return lists[kind - 1]; }
};
// Empties the four lists and the attack record.
void clearFrameBoxLists();
