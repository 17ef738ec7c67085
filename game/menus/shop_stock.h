// What the shop sells and at what price: the stock lists (every shop item, then the four tier
// lists the medal flags 8-10 unlock), the donation prices, the shuffle and restock of the lineup,
// and the purchase and the donation themselves over the save data. The lineup lives for the
// whole run of the program and is not stored. Main thread only.
//
//   restockShop(data, shopLineup());
//   if (data.record.gold >= shopItemPrice(id)) buyShopItem(data, shopLineup(), row);
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/save/game_data.h"

class RRandom32;

inline constexpr int kShopTierCount = 4;
inline constexpr int kShopRestockPerPool = 4;
inline constexpr int kDonationLimit = 20;
inline constexpr std::uint16_t kDonationId = 0;  // the lineup's one id in donation mode
inline constexpr int kMedalShopTier1 = 8, kMedalShopTier2 = 9, kMedalShopTier3 = 10;
inline constexpr int kMedalShopComplete = 11, kMedalAllItems = 12;

// The tier lists of item ids, ascending; their union is kShopItemList (progress.h).
extern const std::array<std::span<const std::uint8_t>, kShopTierCount> kShopTierLists;
// Gold of donation n = 0..19: 400,000 + 80,000 n, the last one 2,000,000.
extern const std::array<std::int32_t, kDonationLimit> kDonationPriceTable;

// The program's lineup: empty at start, changed only by restocks, purchases and donations.
std::vector<std::uint16_t>& shopLineup();

// The generator the shop draws from: the save data's, else the engine's general one.
RRandom32& shopRandom(const LGameData& data);
// For k = 1 .. n-1: j = int(random01 x (k + 1)), swap k and j.
void shuffleItemIds(std::span<std::uint16_t> ids, RRandom32& random);
// Medal flag 10: tier 3, 9: tier 2, 8: tier 1, else tier 0.
int shopTier(const LGameData& data);
// Up to four unowned shop items, then up to four more unowned items of the tier not listed yet.
void restockShop(const LGameData& data, std::vector<std::uint16_t>& lineup);

// The price of the next donation, and an item's price: its item-table row's (0 for an id without
// a row; the menus install the full table before the shop opens).
std::int32_t donationPrice(int donationCount);
std::int32_t shopItemPrice(int itemId);
std::int32_t shopRowPrice(const LGameData& data, std::uint16_t id);

// Removes row `row` of the lineup, obtains the item and takes its price (never below 0 gold).
// False when the row is outside the lineup or its id is the donation.
bool buyShopItem(LGameData& data, std::vector<std::uint16_t>& lineup, int row);
// Removes the donation row, takes the next donation's price and counts it (at most 20). False
// without a donation row.
bool donateToShop(LGameData& data, std::vector<std::uint16_t>& lineup, int row);
