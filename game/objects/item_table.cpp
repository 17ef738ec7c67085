#include "game/objects/item_table.h"

namespace {

// Sample rows: names, icons and sizes are this game's own placeholders until the content's
// table is installed.
constexpr std::array<LItemRow, kItemFirstEquipment> kConsumables = {{
    {u"なし", u"Nothing", 0, 32, 0, {}},
    {u"からばこ", u"Empty Box", 1, 32, 0, {}},
    {u"やくそう", u"Herb", 2, 28, 0, {}},
    {u"にく", u"Meat", 3, 32, 0, {}},
    {u"じょうにく", u"Fine Meat", 4, 36, 0, {}},
    {u"エーテル", u"Ether", 5, 28, 0, {}},
    {u"じょうエーテル", u"Fine Ether", 6, 32, 0, {}},
    {u"ばくだん", u"Bomb", 7, 32, 0, {}},
    {u"つよいばくだん", u"Strong Bomb", 8, 36, 0, {}},
    {u"ひばくだん", u"Fire Bomb", 9, 32, 0, {}},
    {u"つよいひばくだん", u"Strong Fire Bomb", 10, 36, 0, {}},
    {u"いかずちばくだん", u"Thunder Bomb", 11, 32, 0, {}},
    {u"つよいいかずちばくだん", u"Strong Thunder Bomb", 12, 36, 0, {}},
}};
static_assert(kConsumables.size() == kItemFirstEquipment);

std::span<const LItemRow> gRows;

}  // namespace

std::span<const LItemRow> itemTable() {
    return gRows.empty() ? std::span<const LItemRow>(kConsumables) : gRows;
}

const LItemRow* itemRow(std::uint16_t itemId) {
    const std::span<const LItemRow> rows = itemTable();
    return itemId < rows.size() ? &rows[itemId] : nullptr;
}

void setItemTable(std::span<const LItemRow> rows) {
    gRows = rows;
}
