// The item table as the stage's items and the menus see it: names, icon animation, size, the
// equipment effect kind with its stat changes (in StatBlock order), the price, who may equip it
// and its equipment category. Ids 1-12 are consumables (2 herb, 3 meat, 4 fine meat, 5 ether, 6
// fine ether, 7-12 bombs), ids 13 and above equipment. The consumables lie on the field as entry
// `id` of their shared set. The menus install the full table; until then
// the game's own rows 0-12 serve. Constant data; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// The equipment category of a consumable.
inline constexpr std::uint16_t kNoEquipCategory = 255;

struct LItemRow {
    const char16_t* nameJp = u"";
    const char16_t* nameEn = u"";
    std::uint16_t iconAnimId = 0;  // in the shared effect animation set
    std::uint16_t size = 0;        // x 0.02 world units
    std::uint16_t effectKind = 0;
    std::array<std::int16_t, 6> statChanges{};
    const char16_t* effectJp = u"";  // what the equipment does, as the panels show it
    const char16_t* effectEn = u"";
    std::int32_t price = 0;       // gold; an owned item found again is worth half
    std::uint64_t charaMask = 0;  // bit n: character type n may equip it
    std::uint16_t equipCategory = kNoEquipCategory;  // 0-4 the equipment's, or none
    // The entry of the icon's set that the field shows, held (0: the set plays from its start).
    // Several items' pictures share one set this way.
    std::uint16_t iconFrame = 0;
};

enum : std::uint16_t {
    kItemEmptyBox = 1,
    kItemHerb = 2,
    kItemMeat = 3,
    kItemFineMeat = 4,
    kItemEther = 5,
    kItemFineEther = 6,
    kItemFirstEquipment = 13,
};

// The installed rows, or the built-in consumable rows 0-12.
std::span<const LItemRow> itemTable();
// The row of an id, or null beyond the table.
const LItemRow* itemRow(std::uint16_t itemId);
// Installs a table (an empty span: the built-in rows); the caller keeps it alive while installed.
void setItemTable(std::span<const LItemRow> rows);
