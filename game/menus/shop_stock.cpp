/*
 * Keeps the shop's lineup of item ids and applies what the player does with it to the save data. A
 * restock empties the lineup, then draws from the unowned shop items and from the unowned items of
 * the player's tier, so owned ids stay out. Purchases and donations remove their row, take the
 * price from the gold and mark the data as unsaved. The lineup is one object shared by the callers
 * of shopLineup, so a row index is valid only until the next restock, purchase or donation.
 */
#include "game/menus/shop_stock.h"

#include <algorithm>

#include "engine/core/util/random.h"
#include "game/objects/item_table.h"
#include "game/save/progress.h"

namespace {
constexpr std::uint8_t kTier0[] = {59,  64,  69,  120, 133, 134, 135, 144,
                                   147, 155, 165, 166, 169, 174, 178, 182};
constexpr std::uint8_t kTier1[] = {18,  19,  22,  32,  54,  59,  64,  65,  67,  69,  93,  96,  99,
                                   103, 107, 110, 120, 124, 133, 134, 135, 140, 141, 144, 146, 147,
                                   151, 155, 161, 165, 166, 168, 169, 172, 174, 176, 178, 180, 182};
constexpr std::uint8_t kTier2[] = {14,  18,  19,  20,  22,  26,  27,  28,  30,  31,  32,
                                   54,  55,  56,  60,  65,  67,  71,  76,  92,  93,  95,
                                   96,  97,  99,  101, 103, 105, 107, 109, 110, 121, 124,
                                   137, 140, 141, 146, 150, 151, 161, 168, 172, 176, 180};
constexpr std::uint8_t kTier3[] = {14, 15, 19, 20,  26,  27,  28,  30,  31,  34,  40,  43, 46,
                                   48, 55, 56, 60,  71,  74,  76,  79,  81,  83,  85,  87, 89,
                                   92, 95, 97, 101, 105, 109, 121, 126, 137, 150, 154, 157};
// The array sizes come from the initialisers, so an id dropped or added by mistake stops the build
// here.
static_assert(std::size(kTier0) == 16 && std::size(kTier1) == 39 && std::size(kTier2) == 44 &&
              std::size(kTier3) == 38);

// The last price breaks the row: n = 18 gives 1,840,000, and n = 19 would give 1,920,000 but is
// set to 2,000,000.
constexpr std::array<std::int32_t, kDonationLimit> makeDonationPrices() {
    std::array<std::int32_t, kDonationLimit> prices{};
    for (int n = 0; n < kDonationLimit; ++n) prices[std::size_t(n)] = 400'000 + 80'000 * n;
    prices[kDonationLimit - 1] = 2'000'000;
    return prices;
}

bool listed(const std::vector<std::uint16_t>& lineup, std::uint16_t id) {
    return std::find(lineup.begin(), lineup.end(), id) != lineup.end();
}

// Shuffles the pool and appends its first four ids.
void appendDrawn(std::vector<std::uint16_t> pool, std::vector<std::uint16_t>& lineup,
                 RRandom32& random) {
    // The pool came in by value, so the shuffle reorders a private copy. A pool of fewer than four
    // ids is taken whole.
    shuffleItemIds(pool, random);
    const std::size_t n = std::min<std::size_t>(kShopRestockPerPool, pool.size());
    lineup.insert(lineup.end(), pool.begin(), pool.begin() + std::ptrdiff_t(n));
}
}  // namespace

const std::array<std::span<const std::uint8_t>, kShopTierCount> kShopTierLists{kTier0, kTier1,
                                                                               kTier2, kTier3};
const std::array<std::int32_t, kDonationLimit> kDonationPriceTable = makeDonationPrices();

std::vector<std::uint16_t>& shopLineup() {
    static std::vector<std::uint16_t> lineup;
    return lineup;
}

RRandom32& shopRandom(const LGameData& data) {
    return data.random ? *data.random : generalRandom();
}

void shuffleItemIds(std::span<std::uint16_t> ids, RRandom32& random) {
    // Starts at 1 because the first id has nothing to swap with; empty and one-id spans draw no
    // number. With k = 3 and a draw of 0.5, j = int(0.5 x 4) = 2.
    for (std::size_t k = 1; k < ids.size(); ++k) {
        std::size_t j = std::size_t(random.nextFloat() * float(k + 1));
        if (j > k) j = k;  // a float product that rounds up to k + 1
        std::swap(ids[k], ids[j]);
    }
}

// Tests the highest flag first, so flag 10 alone gives tier 3 even when 8 and 9 are clear.
int shopTier(const LGameData& data) {
    if (hasMedalFlag(data, kMedalShopTier3)) return 3;
    if (hasMedalFlag(data, kMedalShopTier2)) return 2;
    if (hasMedalFlag(data, kMedalShopTier1)) return 1;
    return 0;
}

void restockShop(const LGameData& data, std::vector<std::uint16_t>& lineup) {
    RRandom32& random = shopRandom(data);
    lineup.clear();
    std::vector<std::uint16_t> pool;
    for (std::uint8_t id : kShopItemList)
        if (!isItemObtained(data, id)) pool.push_back(id);
    appendDrawn(std::move(pool), lineup, random);
    // Gives the moved-from vector a definite empty state before it is filled again.
    pool = {};
    // Runs after the first draw is in the lineup, so an id in both lists cannot appear twice. An
    // unowned shop item that missed the first draw can still come up here.
    for (std::uint8_t id : kShopTierLists[std::size_t(shopTier(data))])
        if (!isItemObtained(data, id) && !listed(lineup, id)) pool.push_back(id);
    appendDrawn(std::move(pool), lineup, random);
}

std::int32_t donationPrice(int donationCount) {
    // A count of 20, the most donateToShop stores, has no entry of its own and gets the last
    // price.
    return kDonationPriceTable[std::size_t(std::clamp(donationCount, 0, kDonationLimit - 1))];
}

std::int32_t shopItemPrice(int itemId) {
    // The range is checked before the cast to 16 bits, which would turn 65,541 into item 5.
    if (itemId < 0 || itemId >= kSaveItemCount) return 0;
    const LItemRow* row = itemRow(std::uint16_t(itemId));
    return row ? row->price : 0;
}

std::int32_t shopRowPrice(const LGameData& data, std::uint16_t id) {
    return id == kDonationId ? donationPrice(data.record.donationCount) : shopItemPrice(id);
}

bool buyShopItem(LGameData& data, std::vector<std::uint16_t>& lineup, int row) {
    if (row < 0 || std::size_t(row) >= lineup.size()) return false;
    const std::uint16_t id = lineup[std::size_t(row)];
    if (id == kDonationId) return false;
    // Id and price are read before the erase, after which the row holds another item or none.
    // Whether the gold suffices is not checked here: 300 gold against a price of 500 leaves 0.
    const std::int32_t price = shopItemPrice(id);
    lineup.erase(lineup.begin() + row);
    obtainItem(data, id);
    data.record.gold = std::max(0, data.record.gold - price);
    data.play.unsavedChanges = 1;  // the shop never saves: the title does
    return true;
}

bool donateToShop(LGameData& data, std::vector<std::uint16_t>& lineup, int row) {
    if (row < 0 || std::size_t(row) >= lineup.size() || lineup[std::size_t(row)] != kDonationId)
        return false;
    lineup.erase(lineup.begin() + row);
    SaveRecord& record = data.record;
    // The price must be taken before the count goes up: the first donation costs entry 0, 400,000,
    // and then makes the count 1.
    record.gold = std::max(0, record.gold - donationPrice(record.donationCount));
    record.donationCount = std::uint8_t(std::min(record.donationCount + 1, kDonationLimit));
    data.play.unsavedChanges = 1;
    return true;
}
