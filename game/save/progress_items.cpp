/*
 * Records what the player owns: items, equipment and unlocked characters, along with the medals
 * and achievements that follow from complete sets. unlockCharacter drives the rest, since it
 * obtains and equips the character's starting items through obtainItem and setEquippedItem before
 * setting the unlocked bit. State lives in the save record's bit sets, where a separate new bit
 * marks what has just been gained.
 */
#include "game/objects/chara_type_param.h"
#include "game/objects/item_table.h"
#include "game/save/achievements.h"
#include "game/save/progress.h"
#include "game/save/progress_flags.h"

const std::array<std::uint8_t, 76> kShopItemList{
    14,  15,  18,  19,  20,  22,  26,  27,  28,  30,  31,  32,  34,  40,  43,  46,  48,  54,  55,
    56,  59,  60,  64,  65,  67,  69,  71,  74,  76,  79,  81,  83,  85,  87,  89,  92,  93,  95,
    96,  97,  99,  101, 103, 105, 107, 109, 110, 120, 121, 124, 126, 133, 134, 135, 137, 140, 141,
    144, 146, 147, 150, 151, 154, 155, 157, 161, 165, 166, 168, 169, 172, 174, 176, 178, 180, 182};

const std::array<std::uint8_t, 52> kListedCharas{
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 17, 19, 20, 21,
    22, 23, 24, 25, 26, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
    42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 55, 58, 60, 61};

const std::array<std::uint8_t, 43> kVeteranCharas{
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 14, 15, 19, 20, 22, 24, 25, 26, 28, 29, 31,
    32, 33, 34, 35, 36, 37, 38, 40, 42, 43, 45, 46, 47, 50, 51, 52, 53, 55, 58, 60, 61};

namespace {
void unlock(LGameData& data, int id) {
    // The achievement service is optional; without it the medals are still kept.
    if (data.achievements) data.achievements->unlock(id);
}

bool ownsAll(const SaveRecord& record, int first, int last) {
    for (int id = first; id <= last; ++id) {
        if (!record.itemsObtained.test(id)) return false;
    }
    return true;
}

bool ownsShopList(const SaveRecord& record) {
    for (std::uint8_t id : kShopItemList) {
        if (!record.itemsObtained.test(id)) return false;
    }
    return true;
}

bool isItemId(int id) {
    return id >= 0 && id < kSaveItemCount;
}
bool isCharaId(int id) {
    return id >= 0 && id < kSaveCharaCount;
}
}  // namespace

void obtainItem(LGameData& data, int itemId) {
    if (!isItemId(itemId)) return;
    SaveRecord& r = data.record;
    // The new bit depends on the old obtained bit, so this test has to come before the set below.
    // Obtaining an owned item again does not mark it new.
    if (!r.itemsObtained.test(itemId)) r.itemsNew.set(itemId);
    r.itemsObtained.set(itemId);
    // The achievements are asked for on every call that finds a set complete.
    bool all = ownsAll(r, kItemFirstEquipment, kSaveItemCount - 1);
    // The flag follows the current result in both directions: an incomplete set passes false and
    // clears the medal.
    applyFlagWithNews(r.medals, r.medalsNew, 12, all);
    if (all) unlock(data, kAchievementGetAllItems);
    bool shop = ownsShopList(r);
    applyFlagWithNews(r.medals, r.medalsNew, 11, shop);
    if (shop) unlock(data, kAchievementBuyAllItems);
}

bool isItemObtained(const LGameData& data, int itemId) {
    return data.record.itemsObtained.test(itemId);
}

bool isItemNew(const LGameData& data, int itemId) {
    return data.record.itemsNew.test(itemId);
}

int getEquippedItem(const LGameData& data, int charaId, int category) {
    const SaveCharaRecord* chara = getSaveCharaRecord(data.record, charaId);
    // 0 answers both for a category holding item 0 and for a character or category that does not
    // exist.
    if (!chara || category < 0 || category >= kEquipCategoryCount) return 0;
    return chara->equipment[std::size_t(category)];
}

void setEquippedItem(LGameData& data, int charaId, int category, int itemId) {
    SaveCharaRecord* chara = getSaveCharaRecord(data.record, charaId);
    if (!chara || category < 0 || category >= kEquipCategoryCount) return;
    // Only the id's range is checked, so the caller must choose an item that suits the category.
    if (itemId != 0 && !isItemId(itemId)) return;
    chara->equipment[std::size_t(category)] = std::uint8_t(itemId);
    // Equipping an item counts as having seen it, so its new bit goes.
    if (itemId != 0) data.record.itemsNew.set(itemId, false);
}

void unlockCharacter(LGameData& data, int charaId, bool set, bool markNew) {
    if (!isCharaId(charaId)) return;
    SaveRecord& r = data.record;
    // Locking clears the two character bits and leaves the items, level and equipment in place.
    if (!set) {
        r.charasNew.set(charaId, false);
        r.charasUnlocked.set(charaId, false);
        return;
    }
    // An already unlocked character stops here; otherwise its starting items would replace the
    // equipment chosen since.
    if (r.charasUnlocked.test(charaId)) return;
    if (markNew) r.charasNew.set(charaId);
    for (std::uint16_t item : charaTypeParam(charaId).unlockItems) {
        if (item == 0) continue;
        obtainItem(data, item);
        // This must follow obtainItem, which may set the new bit that equipping clears. Starting
        // items therefore do not show as new.
        setEquippedItem(data, charaId, itemEquipCategory(item), item);
    }
    r.charasUnlocked.set(charaId);
    // The unlocked bit is set first so that the last missing character completes the list and
    // earns medal 28.
    for (std::uint8_t id : kListedCharas) {
        if (!r.charasUnlocked.test(id)) return;
    }
    setMedalFlag(data, 28, true);
}

bool isCharacterUnlocked(const LGameData& data, int charaId) {
    return data.record.charasUnlocked.test(charaId);
}
