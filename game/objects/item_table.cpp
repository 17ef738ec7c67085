/*
 * Serves item rows by id from whichever table is in force: the installed span, or the built-in
 * consumables while that span is empty. Lookups go through itemTable each time, so a newly
 * installed table takes effect at the next call, while row pointers handed out earlier still point
 * into the former one.
 */
#include "game/objects/item_table.h"

#include "game/anime/anime_sets.h"

namespace {

// Sample rows: names, icons and sizes are this game's own placeholders until the content's
// table is installed. Each consumable's field picture is its id's entry of the shared set.
constexpr LItemRow consumable(const char16_t* nameJp, const char16_t* nameEn, std::uint16_t id,
                              std::uint16_t size) {
    LItemRow row{nameJp, nameEn, id == 0 ? std::uint16_t(0) : kConsumableFieldSet, size, 0, {}};
    // Id 0 gets neither a picture set nor a held entry. Members not set here keep their defaults,
    // among them kNoEquipCategory.
    row.iconFrame = id;
    return row;
}
// A row's position is its id, since itemRow indexes directly: itemRow(2) is the herb, and
// itemRow(13) is null with these rows.
constexpr std::array<LItemRow, kItemFirstEquipment> kConsumables = {{
    consumable(u"なし", u"Nothing", 0, 32),
    consumable(u"からばこ", u"Empty Box", 1, 32),
    consumable(u"やくそう", u"Herb", 2, 28),
    consumable(u"にく", u"Meat", 3, 32),
    consumable(u"じょうにく", u"Fine Meat", 4, 36),
    consumable(u"エーテル", u"Ether", 5, 28),
    consumable(u"じょうエーテル", u"Fine Ether", 6, 32),
    consumable(u"ばくだん", u"Bomb", 7, 32),
    consumable(u"つよいばくだん", u"Strong Bomb", 8, 36),
    consumable(u"ひばくだん", u"Fire Bomb", 9, 32),
    consumable(u"つよいひばくだん", u"Strong Fire Bomb", 10, 36),
    consumable(u"いかずちばくだん", u"Thunder Bomb", 11, 32),
    consumable(u"つよいいかずちばくだん", u"Strong Thunder Bomb", 12, 36),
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
