/*
 * Decides which items a character may equip in a category and in what order they are listed.
 * buildEquipItemList collects the category's id range behind entry 0, sorts it with a comparator
 * picked from a table by sort order, then flags each entry through isItemEquippable. The
 * comparators take their ranking steps from compareItemAvailability. No state is kept between
 * calls, so a list has to be built again when the sort order or the obtained items change.
 */
#include "game/menus/equip_item_list.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/text/string_format.h"
#include "game/objects/item_table.h"
#include "game/objects/stat_block.h"
#include "game/save/progress.h"

namespace equip_item_list {

constexpr std::array<LItemIdRange, kEquipCategoryCount> kCategoryRanges = {{
    {13, 49},
    {50, 71},
    {72, 110},
    {111, 134},
    {135, 182},
}};
static_assert(kCategoryRanges.size() == kEquipCategoryCount);

// The range test comes before the narrowing cast: 65549 would otherwise wrap to 13 and find
// another item's row. Id 0 and negative ids give null, which the callers turn into no mask and no
// bonus.
const LItemRow* rowOf(int itemId) {
    return itemId > 0 && itemId <= 0xFFFF ? itemRow(std::uint16_t(itemId)) : nullptr;
}

std::uint64_t maskOf(int itemId) {
    const LItemRow* row = rowOf(itemId);
    return row ? row->charaMask : 0;
}

using Comparator = bool (*)(const LItemSortContext&, int, int);

// Fixes the stat at compile time, so that each stat order is a plain function pointer with the
// signature the table needs.
template <int Stat>
bool compareByStat(const LItemSortContext& c, int a, int b) {
    return compareItemsByStat(c, a, b, Stat);
}

// By sort order 1..7.
constexpr std::array<Comparator, kItemSortOrderCount> kComparators = {
    nullptr,
    compareItemsById,
    compareByStat<kStatVitality>,
    compareByStat<kStatPiety>,
    compareByStat<kStatAttack>,
    compareByStat<kStatDefence>,
    compareByStat<kStatMind>,
    compareByStat<kStatSpeed>,
};
static_assert(kComparators.size() == kItemSortOrderCount);

}  // namespace equip_item_list

LItemIdRange equipCategoryRange(int category) {
    using namespace equip_item_list;
    if (category < 0 || category >= kEquipCategoryCount) return {};
    return kCategoryRanges[std::size_t(category)];
}

// Shifting a 64-bit value by 64 or more is undefined, so such ids get mask 0, which matches no
// item.
std::uint64_t charaMaskBit(int charaId) {
    return charaId >= 0 && charaId < 64 ? std::uint64_t(1) << charaId : 0;
}

int itemStatBonus(int itemId, int stat) {
    using namespace equip_item_list;
    const LItemRow* row = rowOf(itemId);
    if (!row || stat < 0 || stat >= kStatCount) return 0;
    return row->statChanges[std::size_t(stat)];
}

bool isItemEquippable(const LGameData& data, int charaId, int itemId) {
    using namespace equip_item_list;
    if (itemId == 0) return true;
    return isItemObtained(data, itemId) && (maskOf(itemId) & charaMaskBit(charaId)) != 0;
}

int compareItemAvailability(const LItemSortContext& c, bool withMask, int a, int b) {
    using namespace equip_item_list;
    bool aHas, bHas;
    if (withMask) {
        aHas = (maskOf(a) & c.charaMask) != 0;
        bHas = (maskOf(b) & c.charaMask) != 0;
    } else {
        aHas = c.data && isItemObtained(*c.data, a);
        bHas = c.data && isItemObtained(*c.data, b);
    }
    if (aHas == bHas) return 0;
    return aHas ? 2 : 1;
}

bool compareItemsById(const LItemSortContext& c, int a, int b) {
    // Testing b first makes the comparison of 0 with 0 false, as std::stable_sort requires of a
    // strict ordering.
    if (b == 0) return false;
    if (a == 0) return true;
    if (int ahead = compareItemAvailability(c, false, a, b)) return ahead == 2;
    return a < b;
}

bool compareItemsByStat(const LItemSortContext& c, int a, int b, int stat) {
    if (b == 0) return false;
    if (a == 0) return true;
    if (int ahead = compareItemAvailability(c, false, a, b)) return ahead == 2;
    if (int ahead = compareItemAvailability(c, true, a, b)) return ahead == 2;
    return itemStatBonus(a, stat) > itemStatBonus(b, stat);
}

LEquipItemList buildEquipItemList(const LGameData& data, int category, int charaId, int sortOrder) {
    using namespace equip_item_list;
    LEquipItemList list;
    const LItemIdRange range = equipCategoryRange(category);
    if (range.last < range.first) return list;
    list.items.push_back(0);
    for (int id = range.first; id <= range.last; ++id) list.items.push_back(id);
    const LItemSortContext context{&data, charaMaskBit(charaId)};
    // Order 0 has a null comparator and must not reach the call.
    if (sortOrder >= 1 && sortOrder < kItemSortOrderCount) {
        const Comparator before = kComparators[std::size_t(sortOrder)];
        // Entries the order finds equal are listed in the reverse of the id order they started
        // in: higher id first.
        std::stable_sort(list.items.begin(), list.items.end(), [&](int a, int b) {
            // On a tie in attack between ids 80 and 75, both calls of before give false and 80 >
            // 75 puts 80 first.
            if (before(context, a, b)) return true;
            return !before(context, b, a) && a > b;
        });
    }
    list.selectable.reserve(list.items.size());
    for (std::int32_t id : list.items)
        list.selectable.push_back(isItemEquippable(data, charaId, id) ? 1 : 0);
    return list;
}

std::u16string formatStatDelta(int value) {
    if (value == 0) return u"---";
    return formatWString(u"%3d^^%ls", std::abs(value), value > 0 ? u"↑" : u"↓");
}
