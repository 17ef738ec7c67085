// The equipment screen's item list for one character and one equipment category: id 0 (the
// unequip entry) first, then the category's ids in the chosen sort order, with the entries the
// character may choose (obtained, and its bit in the item's character mask). The seven sort
// orders rank obtained items first, then (by a stat) equippable ones, then by id or by the stat,
// larger first; entries a stat order finds equal are listed higher id first. Also the text of a
// stat change as the stat panel shows it. Reads the installed item table and the save data;
// writes nothing. Main thread only.
//
//   LEquipItemList list = buildEquipItemList(data, 0, charaId, kSortAttack);
//   if (list.selectable[row]) setEquippedItem(data, charaId, 0, list.items[row]);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/save/game_data.h"

enum LItemSortOrder : int {
    kSortNone,
    kSortId,
    kSortVitality,
    kSortPiety,
    kSortAttack,
    kSortDefence,
    kSortMind,
    kSortSpeed,
};
inline constexpr int kItemSortOrderCount = 8;

// First and last item id of an equipment category 0..4; {0, -1} for any other.
struct LItemIdRange {
    int first = 0, last = -1;
};
LItemIdRange equipCategoryRange(int category);

struct LEquipItemList {
    std::vector<std::int32_t> items;
    std::vector<std::uint8_t> selectable;  // one flag per entry
};

// Empty for a category outside 0..4; orders outside 1..7 keep the id order.
LEquipItemList buildEquipItemList(const LGameData& data, int category, int charaId, int sortOrder);

// What the comparators read: the save data's obtained bits and the character's mask bit (0 for
// ids of 64 and above).
struct LItemSortContext {
    const LGameData* data = nullptr;
    std::uint64_t charaMask = 0;
};
std::uint64_t charaMaskBit(int charaId);

// 2 when A is ahead, 1 when B is ahead, 0 when neither: by the obtained bits, or with withMask
// by whether the item's mask holds the character's bit.
int compareItemAvailability(const LItemSortContext& c, bool withMask, int a, int b);
// Whether A is listed before B; false for entries the order finds equal.
bool compareItemsById(const LItemSortContext& c, int a, int b);
// The stat orders: the steps of the id order, then the larger bonus of the stat first.
bool compareItemsByStat(const LItemSortContext& c, int a, int b, int stat);

// Whether the character may choose the id: 0 always, another when obtained and in its mask.
bool isItemEquippable(const LGameData& data, int charaId, int itemId);
// The bonus of an item for a stat (0 for id 0 or an id the table lacks).
int itemStatBonus(int itemId, int stat);

// "---" for 0, else the size in three places, two '^' glyphs and an up or down arrow.
std::u16string formatStatDelta(int value);
