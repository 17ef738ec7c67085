#include "game/menus/menu_item_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "game/anime/anime_sets.h"
#include "game/menus/shop_stock.h"
#include "game/objects/character_stats.h"
#include "game/objects/stat_block.h"
#include "game/save/save_record.h"

namespace menu_item_table {

// Sample rows: this game's own placeholder equipment until the content's table is installed.
// Each category's ids cycle through its kinds; the bonus of a kind's stat grows with the tier
// (every kind-count ids), so that several items share a bonus and the sort orders meet ties.
// Every fifth item is for characters 2-8 only, so that the sample fighter (1) meets items it
// may not equip.
// A kind's second stat joins from its third tier on (the cursed kind's takes from the start), so
// the descriptions are written from each row's own changes (describeItems below).
struct SampleKind {
    const char16_t* nameJp;
    const char16_t* nameEn;
    int stat;
    int secondStat;
    bool cursed = false;  // takes from its second stat
};
constexpr std::array<SampleKind, 3> kWeapons = {{
    {u"ショートソード", u"Short Sword", kStatAttack, kStatSpeed},
    {u"メイス", u"Mace", kStatAttack, kStatPiety},
    {u"スタッフ", u"Staff", kStatMind, kStatPiety},
}};
constexpr std::array<SampleKind, 2> kShields = {{
    {u"バックラー", u"Buckler", kStatDefence, kStatSpeed},
    {u"タワーシールド", u"Tower Shield", kStatDefence, kStatVitality},
}};
constexpr std::array<SampleKind, 3> kArmour = {{
    {u"レザーベスト", u"Leather Vest", kStatDefence, kStatSpeed},
    {u"チェインメイル", u"Chain Mail", kStatVitality, kStatDefence},
    {u"ローブ", u"Robe", kStatMind, kStatPiety},
}};
constexpr std::array<SampleKind, 2> kHelmets = {{
    {u"キャップ", u"Cap", kStatVitality, kStatDefence},
    {u"サークレット", u"Circlet", kStatPiety, kStatMind},
}};
constexpr std::array<SampleKind, 4> kTrinkets = {{
    {u"リング", u"Ring", kStatSpeed, kStatAttack},
    {u"アミュレット", u"Amulet", kStatPiety, kStatVitality},
    {u"ブーツ", u"Boots", kStatSpeed, kStatDefence},
    {u"のろいのめん", u"Cursed Mask", kStatAttack, kStatDefence, true},
}};
// The stats' names in the descriptions (StatBlock order), as the sort dialog names them.
constexpr std::array<const char16_t*, kStatCount> kStatNamesJp = {u"攻撃力", u"防御力", u"精神力",
                                                                  u"素早さ", u"体力",   u"信仰"};
constexpr std::array<const char16_t*, kStatCount> kStatNamesEn = {u"Attack", u"Defence",  u"Mind",
                                                                  u"Speed",  u"Vitality", u"Piety"};

// A price rises with the item's place in its category's cycle of twelve and with every third
// cycle, 500 to 30,000 gold; the shop sells at it and a found duplicate is worth half.
constexpr std::int32_t samplePrice(int id) {
    return 500 + 2'500 * ((id - 13) % 12) + 500 * ((id - 13) / 12 % 3);
}

// The shop's first tier is its starter stock, which it sells from the day it opens: 300 to 800
// gold, so that the gold of the campaign quest that opens the shop pays for any of it.
constexpr std::int32_t starterPrice(int id) {
    return 300 + 100 * ((id - 13) % 6);
}

// The consumables' prices: the quests hand some out, and one found again while owned is worth
// half its price like any item (nothing and the empty box are worth nothing).
constexpr std::array<std::int32_t, kItemFirstEquipment> kConsumablePrices{
    0, 0, 40, 60, 120, 80, 160, 60, 120, 80, 160, 80, 160};

constexpr std::uint64_t kAllFighters = 0x1FE;    // types 1-8
constexpr std::uint64_t kOtherFighters = 0x1FC;  // types 2-8

template <std::size_t N>
constexpr void fillCategory(std::array<LItemRow, kSaveItemCount>& rows, int category, int first,
                            int last, const std::array<SampleKind, N>& kinds) {
    for (int id = first; id <= last; ++id) {
        const int index = id - first;
        const SampleKind& kind = kinds[std::size_t(index) % N];
        const int tier = index / int(N) + 1;
        LItemRow& row = rows[std::size_t(id)];
        row.nameJp = kind.nameJp;
        row.nameEn = kind.nameEn;
        row.iconAnimId = std::uint16_t(kEquipmentFieldSetFirst + category);
        row.size = 32;
        row.effectKind = 0;
        row.statChanges[std::size_t(kind.stat)] = std::int16_t(2 * ((tier + 1) / 2) + 1);
        row.statChanges[std::size_t(kind.secondStat)] =
            std::int16_t(kind.cursed ? -tier : tier / 3);
        row.price = samplePrice(id);
        row.charaMask = index % 5 == 4 ? kOtherFighters : kAllFighters;
        row.equipCategory = std::uint16_t(category);
    }
}

// Each category's ids and how many kinds its ids cycle through.
struct SampleCategory {
    int first, last, kinds;
};
constexpr std::array<SampleCategory, 5> kCategories = {{{13, 49, int(kWeapons.size())},
                                                        {50, 71, int(kShields.size())},
                                                        {72, 110, int(kArmour.size())},
                                                        {111, 134, int(kHelmets.size())},
                                                        {135, 182, int(kTrinkets.size())}}};

constexpr std::array<LItemRow, kSaveItemCount> makeEquipmentRows() {
    std::array<LItemRow, kSaveItemCount> rows{};
    fillCategory(rows, 0, kCategories[0].first, kCategories[0].last, kWeapons);
    fillCategory(rows, 1, kCategories[1].first, kCategories[1].last, kShields);
    fillCategory(rows, 2, kCategories[2].first, kCategories[2].last, kArmour);
    fillCategory(rows, 3, kCategories[3].first, kCategories[3].last, kHelmets);
    fillCategory(rows, 4, kCategories[4].first, kCategories[4].last, kTrinkets);
    return rows;
}

// The names of the items above their kind's first tier: the kind's name and "+1", "+2" and so
// on, so that no two items of a category share a name (the lists show nothing else of a tier).
// Filled once with the rows, which point at them.
std::array<std::u16string, kSaveItemCount> gTierNamesJp, gTierNamesEn;

void nameTiers(std::array<LItemRow, kSaveItemCount>& rows) {
    for (const SampleCategory& c : kCategories)
        for (int id = c.first; id <= c.last; ++id) {
            const int tier = (id - c.first) / c.kinds;
            if (tier == 0) continue;
            std::u16string step = u"+";
            for (char digit : std::to_string(tier)) step.push_back(char16_t(digit));
            LItemRow& row = rows[std::size_t(id)];
            gTierNamesJp[std::size_t(id)] = std::u16string(row.nameJp) + step;
            gTierNamesEn[std::size_t(id)] = std::u16string(row.nameEn) + u" " + step;
            row.nameJp = gTierNamesJp[std::size_t(id)].c_str();
            row.nameEn = gTierNamesEn[std::size_t(id)].c_str();
        }
}

constexpr std::array<LItemRow, kSaveItemCount> kEquipmentRows = makeEquipmentRows();
static_assert(kEquipmentRows.size() == kSaveItemCount);

// The descriptions of the equipment rows: the stats a row raises ("Raises Attack and Piety."),
// then those it lowers (", lowers Defence."), each by its change, largest first; a stat the row
// leaves alone goes unnamed. Filled once with the rows, which point at them.
std::array<std::u16string, kSaveItemCount> gEffectsJp, gEffectsEn;

// The names of the stats the changes move in one direction (sign 1 up, -1 down), largest change
// first: "A", "A and B", "A, B and C" (Japanese joined with "と").
std::pair<std::u16string, std::u16string> statList(const std::array<std::int16_t, kStatCount>& c,
                                                   int sign) {
    std::array<int, kStatCount> order{};
    int count = 0;
    for (int stat = 0; stat < kStatCount; ++stat)
        if (c[std::size_t(stat)] * sign > 0) order[std::size_t(count++)] = stat;
    std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) {
        return c[std::size_t(a)] * sign > c[std::size_t(b)] * sign;
    });
    std::u16string jp, en;
    for (int i = 0; i < count; ++i) {
        const int stat = order[std::size_t(i)];
        if (i > 0) {
            jp += u"と";
            en += i + 1 == count ? u" and " : u", ";
        }
        jp += kStatNamesJp[std::size_t(stat)];
        en += kStatNamesEn[std::size_t(stat)];
    }
    return {jp, en};
}

void describeItems(std::array<LItemRow, kSaveItemCount>& rows) {
    for (const SampleCategory& c : kCategories)
        for (int id = c.first; id <= c.last; ++id) {
            LItemRow& row = rows[std::size_t(id)];
            const auto [upJp, upEn] = statList(row.statChanges, 1);
            const auto [downJp, downEn] = statList(row.statChanges, -1);
            std::u16string& jp = gEffectsJp[std::size_t(id)];
            std::u16string& en = gEffectsEn[std::size_t(id)];
            if (!upEn.empty()) {
                jp = upJp + (downJp.empty() ? u"が上がる" : u"が上がり");
                en = u"Raises " + upEn;
            }
            if (!downEn.empty()) {
                jp += downJp + u"が下がる";
                en += (upEn.empty() ? u"Lowers " : u", lowers ") + downEn;
            }
            if (!en.empty()) en += u".";
            row.effectJp = jp.c_str();
            row.effectEn = en.c_str();
        }
}

// The consumables are the built-in rows, copied before the table is installed.
std::array<LItemRow, kSaveItemCount> gRows{};
bool gFilled = false;
// The rows' stat changes and effect kinds, as the stats and the shop read them.
std::array<LItemStats, kSaveItemCount> gStats{};

}  // namespace menu_item_table

std::span<const LItemRow> menuItemRows() {
    using namespace menu_item_table;
    if (!gFilled) {
        gRows = kEquipmentRows;
        nameTiers(gRows);
        describeItems(gRows);
        const std::span<const LItemRow> builtIn = itemTable();
        for (std::size_t id = 0; id < kItemFirstEquipment && id < builtIn.size(); ++id)
            gRows[id] = builtIn[id];
        for (std::size_t id = 0; id < kItemFirstEquipment; ++id)
            gRows[id].price = kConsumablePrices[id];
        for (std::uint8_t id : kShopTierLists[0]) gRows[id].price = starterPrice(id);
        gFilled = true;
    }
    return gRows;
}

void installMenuItemTable() {
    using namespace menu_item_table;
    const std::span<const LItemRow> rows = menuItemRows();
    setItemTable(rows);
    for (std::size_t id = 0; id < rows.size(); ++id)
        gStats[id] = {rows[id].statChanges, rows[id].effectKind};
    setItemStatsTable(gStats);
}
