// The option flow's rules without a screen: the shop's restock, purchases and donations, the
// option sliders' steps, the character reset's bonus cap, and the settings' key capture and its
// way into the save record and back to the pad's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/input/default_input.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/input/key_config.h"
#include "engine/core/util/random.h"
#include "game/app/app_live_settings.h"
#include "game/menus/menu_item_table.h"
#include "game/menus/option_chara_reset_mode.h"
#include "game/menus/option_mode.h"
#include "game/menus/settings_snapshot.h"
#include "game/menus/shop_stock.h"
#include "game/menus/test_modes.h"
#include "game/save/progress.h"
#include "game/save/save_game_data.h"

namespace {

// The documented shuffle, written out plainly: for k = 1 .. n-1, swap k with int(r x (k + 1)).
std::vector<std::uint16_t> referenceDraw(std::vector<std::uint16_t> pool, RRandom32& random) {
    for (std::size_t k = 1; k < pool.size(); ++k) {
        const float r = random.nextFloat();
        std::swap(pool[k], pool[std::size_t(r * float(k + 1))]);
    }
    pool.resize(std::min<std::size_t>(4, pool.size()));
    return pool;
}

bool owned(const LGameData& data, int id) {
    return isItemObtained(data, id);
}

// Each case owns some items and sets some tier medals; the restock must draw, from a generator
// seeded alike, the same ids as the plain reference over the same pools in list order.
TEST(ShopStock, RestockUnderAFixedSeedFollowsTheShuffle) {
    const struct {
        const char* name;
        int tierMedal;       // 0 none
        int ownedShopItems;  // the first n of the all-shop list
        int tier;
    } cases[] = {
        {"nothing owned, tier 0", 0, 0, 0},
        {"tier 2, a third owned", kMedalShopTier2, 25, 2},
        {"tier 3", kMedalShopTier3, 10, 3},
        {"three left", kMedalShopTier1, 73, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LGameData data;
        RRandomXor32 random;
        random.seed(1234);
        data.random = &random;
        for (int i = 0; i < c.ownedShopItems; ++i) obtainItem(data, kShopItemList[std::size_t(i)]);
        if (c.tierMedal) setMedalFlag(data, c.tierMedal, true);
        ASSERT_EQ(shopTier(data), c.tier);
        std::vector<std::uint16_t> lineup{99, 98};
        restockShop(data, lineup);

        RRandomXor32 same;
        same.seed(1234);
        std::vector<std::uint16_t> poolA, poolB;
        for (std::uint8_t id : kShopItemList)
            if (!owned(data, id)) poolA.push_back(id);
        std::vector<std::uint16_t> expected = referenceDraw(poolA, same);
        for (std::uint8_t id : kShopTierLists[std::size_t(c.tier)])
            if (!owned(data, id) &&
                std::find(expected.begin(), expected.end(), id) == expected.end())
                poolB.push_back(id);
        const std::vector<std::uint16_t> drawnB = referenceDraw(poolB, same);
        expected.insert(expected.end(), drawnB.begin(), drawnB.end());
        EXPECT_EQ(lineup, expected);
        EXPECT_LE(lineup.size(), 8u);
        EXPECT_EQ(std::set<std::uint16_t>(lineup.begin(), lineup.end()).size(), lineup.size())
            << "no id is listed twice";
        for (std::uint16_t id : lineup) EXPECT_FALSE(owned(data, id)) << id;
    }
}

TEST(ShopStock, TierListsAreTheShopList) {
    std::set<int> all(kShopItemList.begin(), kShopItemList.end()), tiers;
    for (const auto& list : kShopTierLists) tiers.insert(list.begin(), list.end());
    EXPECT_EQ(all, tiers);
    for (const auto& list : kShopTierLists) EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

// The shop sells at the item table's price: a table whose row 64 costs 1,234 makes the shop ask
// 1,234; the menus' own table prices every shop item.
TEST(ShopStock, PricesAreTheItemTables) {
    std::array<LItemRow, kSaveItemCount> rows{};
    rows[64].price = 1234;
    setItemTable(rows);
    EXPECT_EQ(shopItemPrice(64), 1234);
    EXPECT_EQ(shopItemPrice(65), 0);
    installMenuItemTable();
    for (std::uint8_t id : kShopItemList) {
        EXPECT_GT(shopItemPrice(id), 0) << int(id);
        EXPECT_EQ(shopItemPrice(id), itemRow(id)->price) << int(id);
    }
    setItemTable({});
}

// Buying takes the price (gold exactly equal to it leaves 0), obtains the item and removes the
// row, and leaves the record to be saved; a row outside the lineup or the donation row buys
// nothing.
TEST(ShopStock, Buying) {
    installMenuItemTable();
    LGameData data;
    std::vector<std::uint16_t> lineup{59, 64, 69};
    data.record.gold = shopItemPrice(64);
    ASSERT_GT(data.record.gold, 0);
    EXPECT_TRUE(buyShopItem(data, lineup, 1));
    EXPECT_EQ(data.record.gold, 0);
    EXPECT_TRUE(owned(data, 64));
    EXPECT_EQ(data.play.unsavedChanges, 1);
    EXPECT_EQ(lineup, (std::vector<std::uint16_t>{59, 69}));
    EXPECT_FALSE(buyShopItem(data, lineup, 2));
    EXPECT_FALSE(buyShopItem(data, lineup, -1));
    std::vector<std::uint16_t> donation{kDonationId};
    EXPECT_FALSE(buyShopItem(data, donation, 0));
    EXPECT_EQ(donation.size(), 1u);
    setItemTable({});
}

// The price table rises by 80,000 from 400,000, and the twentieth donation costs 2,000,000, not
// 1,920,000; the count stops at 20 and gold never goes below 0.
TEST(ShopStock, DonationsUpToTheTwentieth) {
    EXPECT_EQ(donationPrice(0), 400'000);
    EXPECT_EQ(donationPrice(18), 1'840'000);
    EXPECT_EQ(donationPrice(19), 2'000'000);
    EXPECT_EQ(donationPrice(25), 2'000'000);
    LGameData data;
    data.record.donationCount = 19;
    data.record.gold = 2'000'000;
    std::vector<std::uint16_t> lineup{kDonationId};
    EXPECT_TRUE(donateToShop(data, lineup, 0));
    EXPECT_EQ(data.record.gold, 0);
    EXPECT_EQ(data.record.donationCount, 20);
    EXPECT_EQ(data.play.unsavedChanges, 1);
    EXPECT_TRUE(lineup.empty());
    lineup = {kDonationId};
    EXPECT_TRUE(donateToShop(data, lineup, 0));
    EXPECT_EQ(data.record.donationCount, 20);
    EXPECT_EQ(data.record.gold, 0);
}

// A volume between steps reads as the nearest step and moves onto the grid at its first change.
TEST(OptionSliders, StepsAndKnobPositions) {
    const struct {
        float volume, max;
        int step;
        float x;
    } cases[] = {
        {0.4f, 1.5f, 3, 127}, {0.75f, 1.5f, 5, 175}, {0.9f, 1.5f, 6, 199},
        {0.0f, 1.5f, 0, 49},  {9.0f, 1.5f, 10, 297}, {2.0f, 4.0f, 5, 175},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(volumeStep(c.volume, c.max), c.step) << c.volume;
        EXPECT_EQ(kSliderXTable[std::size_t(volumeStep(c.volume, c.max))], c.x) << c.volume;
    }
    // Music 0.4 of 1.5: right then left leaves 0.45, not 0.4.
    const float up = steppedVolume(0.4f, 1.5f, +1);
    EXPECT_FLOAT_EQ(up, 0.6f);
    EXPECT_FLOAT_EQ(steppedVolume(up, 1.5f, -1), 0.45f);
    EXPECT_FLOAT_EQ(steppedVolume(0.75f, 1.5f, +1), 0.9f);
    EXPECT_FLOAT_EQ(steppedVolume(1.5f, 1.5f, +1), 1.5f) << "the end of the range holds";
    EXPECT_FLOAT_EQ(steppedVolume(0.0f, 1.5f, -1), 0.0f);
}

// Resets at level 99 raise the bonus by 5 up to 5 x (donations + 1); a reset below 99 gives the
// bonus as it stands. Equipment and the bonus stay; the stats' two leading bytes stay.
TEST(CharacterReset, BonusCap) {
    const struct {
        int donations;
        std::vector<int> bonuses;  // after each reset at level 99
    } cases[] = {{0, {5, 5}}, {3, {5, 10, 15, 20, 20}}};
    for (const auto& c : cases) {
        SaveCharaRecord record;
        record.equipment = {20, 60, 80, 0, 0};
        record.stats.affinity = 3;
        record.stats.cls = 8;
        for (int expected : c.bonuses) {
            record.level = 99;
            record.experience = 1234;
            record.stats[kStatAttack] = 40;
            resetCharacterRecord(record, c.donations);
            EXPECT_EQ(record.resetBonus, expected) << c.donations;
            EXPECT_EQ(record.statPoints, expected);
            EXPECT_EQ(record.level, 1);
            EXPECT_EQ(record.experience, 0);
            EXPECT_EQ(record.stats[kStatAttack], 0);
        }
        EXPECT_EQ(record.stats.affinity, 3);
        EXPECT_EQ(record.stats.cls, 8);
        EXPECT_EQ(record.equipment[2], 80);
    }
    SaveCharaRecord young;
    young.level = 40;
    young.resetBonus = 10;
    resetCharacterRecord(young, 0);
    EXPECT_EQ(young.resetBonus, 10) << "below 99 the bonus does not rise, whatever the cap";
    EXPECT_EQ(young.statPoints, 10);
    EXPECT_EQ(resetBonusCap(3), 20);
}

RsonValue keyDocument() {
    RsonValue doc = RsonValue::makeTable();
    RsonValue port = RsonValue::makeTable();
    port.setMember(u"JOYSTICK_ID", RsonValue::fromInt(0));
    const char16_t* names[] = {u"BUTTON_01", u"BUTTON_02", u"BUTTON_03", u"BUTTON_04", u"BUTTON_06",
                               u"BUTTON_05", u"BUTTON_08", u"BUTTON_07", u"BUTTON_09"};
    const char16_t* keys[] = {u"KEY_A", u"KEY_B",     u"KEY_X",      u"KEY_Y", u"KEY_R",
                              u"KEY_L", u"KEY_START", u"KEY_SELECT", u"KEY_L2"};
    for (int k = 0; k < 9; ++k) port.setMember(keys[k], RsonValue::fromString(names[k]));
    doc.setMember(u"INPUT_00", port);
    return doc;
}

// Assigning to KEY_A the button KEY_X had swaps the two; the key's own button again, an empty
// name (a hat direction) or a key outside the nine changes nothing.
TEST(KeyCapture, SwapsTwoActions) {
    LSettingsSnapshot current{keyDocument(), 0, 1};
    const LSettingsSnapshot initial = copySettingsSnapshot(current);
    LKeyNames names = readKeyNames(current.keyConfig);
    ASSERT_EQ(names[0], u"BUTTON_01");
    EXPECT_TRUE(captureButton(current, names, 0, 2, u"BUTTON_03"));
    EXPECT_EQ(names[0], u"BUTTON_03");
    EXPECT_EQ(names[2], u"BUTTON_01");
    EXPECT_EQ(readKeyNames(current.keyConfig), names) << "the document follows the names";
    EXPECT_EQ(current.keyConfig.member(u"INPUT_00").member(u"JOYSTICK_ID").toInt(), 2);
    EXPECT_FALSE(settingsSnapshotEquals(current, initial));
    EXPECT_EQ(readKeyNames(initial.keyConfig)[0], u"BUTTON_01") << "the start's copy is deep";

    const LKeyNames before = names;
    EXPECT_FALSE(captureButton(current, names, 0, 2, u"BUTTON_03"));
    EXPECT_FALSE(captureButton(current, names, 1, 2, u""));
    EXPECT_FALSE(captureButton(current, names, 9, 2, u"BUTTON_10"));
    EXPECT_EQ(names, before);
    // Capturing back restores the first assignment: the snapshots compare equal again.
    EXPECT_TRUE(captureButton(current, names, 0, 0, u"BUTTON_01"));
    EXPECT_TRUE(settingsSnapshotEquals(current, initial));
    EXPECT_EQ(shownButtonName(u"BUTTON_21"), u"Z-AXIS Positive");
    EXPECT_EQ(shownButtonName(u"BUTTON_22"), u"Z-AXIS Negative");
}

// A configuration that fits is stored as UTF-8 text that parses back to the same document; one
// over 1,024 bytes is not stored and says so (the flags are stored either way).
TEST(SettingsStore, KeyConfigurationFitsOrIsReportedNotKept) {
    SaveRecord record;
    LSettingsSnapshot snapshot{keyDocument(), 1, 0};
    EXPECT_EQ(storeSettingsToSaveRecord(snapshot, record), LSettingsStore::Stored);
    ASSERT_GT(record.keyConfigLength, 0u);
    EXPECT_EQ(record.fullScreen, 1);
    EXPECT_EQ(record.vsync, 0);

    RsonValue port = snapshot.keyConfig.member(u"INPUT_00");
    port.setMember(u"PADDING", RsonValue::fromString(std::u16string(1100, u'x')));
    EXPECT_EQ(storeSettingsToSaveRecord(snapshot, record), LSettingsStore::KeyConfigTooLong);
    EXPECT_EQ(record.keyConfigLength, 0u);
}

// A button captured for KEY_B reaches the pad at once, and after a restart (a fresh port that
// reads the saved record) it is still KEY_B's button.
TEST(KeyCapture, AssignmentReachesThePadAndSurvivesARestart) {
    RInputManager manager;
    auto input = std::make_unique<RDefaultInput>();
    manager.setPortInput(0, input.get());
    LSettingsSnapshot current{buildKeyConfig(), 0, 1};
    LAppLiveSettings live(nullptr, nullptr);
    normalizeKeyConfig(current.keyConfig, kAssignableKeys, live.controllerIds());
    LKeyNames names = readKeyNames(current.keyConfig);
    ASSERT_NE(names[1], u"BUTTON_05");
    const LSettingsSnapshot initial = copySettingsSnapshot(current);
    ASSERT_TRUE(captureButton(current, names, 1, 0, u"BUTTON_05"));
    live.applyKeyConfig(current.keyConfig);
    EXPECT_NE(readKeyNames(initial.keyConfig)[1], u"BUTTON_05") << "the copy is deep";
    EXPECT_FALSE(settingsSnapshotEquals(current, initial));
    constexpr int kConfigKeyB = 1;
    ASSERT_EQ(kConfigKeyBits[kConfigKeyB], KEY_B);
    EXPECT_EQ(input->buttonMask(kConfigKeyB), 1u << 5);

    LGameData data;
    ASSERT_EQ(storeSettingsToSaveRecord(current, data.record), LSettingsStore::Stored);
    manager.setPortInput(0, nullptr);
    input = std::make_unique<RDefaultInput>();
    input->reset();
    manager.setPortInput(0, input.get());
    ASSERT_NE(input->buttonMask(kConfigKeyB), 1u << 5);
    applySavedSettings(data, live);
    EXPECT_EQ(input->buttonMask(kConfigKeyB), 1u << 5);
    manager.setPortInput(0, nullptr);
}

}  // namespace

namespace {
// The previewers' tables: index 0..60 gives types 1..61 (else 0), colours 0..3; the stage list
// wraps between 1 and 426 and never offers stage 0.
TEST(PreviewTables, TypesColoursAndStageWrap) {
    EXPECT_EQ(previewCharacterType(0), 1);
    EXPECT_EQ(previewCharacterType(60), 61);
    EXPECT_EQ(previewCharacterType(61), 0);
    EXPECT_EQ(previewCharacterType(-1), 0);
    EXPECT_EQ(previewColour(3), 3);
    EXPECT_EQ(previewColour(4), 0);
    EXPECT_EQ(previousPreviewStage(1), 426);
    EXPECT_EQ(nextPreviewStage(426), 1);
    EXPECT_EQ(nextPreviewStage(369), 370);
    EXPECT_EQ(previousPreviewStage(369), 368);
    for (int stage = 1; stage < kPreviewStageCount; ++stage) {
        EXPECT_NE(nextPreviewStage(stage), 0);
        EXPECT_NE(previousPreviewStage(stage), 0);
    }
}
}  // namespace
