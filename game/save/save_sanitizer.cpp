/*
 * Forces the fields of a decoded record into their ranges and counts the corrections. Each
 * correction goes through fix, which shares one counter passed down by reference. Most numbers are
 * clamped to the nearest bound; values where the nearest bound would be meaningless get a default
 * or 0 instead. The donation count has to be corrected before the characters, whose bonus limit
 * depends on it.
 */
#include "game/save/save_sanitizer.h"

#include <algorithm>
#include <cmath>

namespace {
template <class T>
void fix(int& changes, T& field, T value) {
    // Only a real change counts, so a record already in range gives 0.
    if (field == value) return;
    field = value;
    ++changes;
}

template <class T, class L, class H>
void clampField(int& changes, T& field, L low, H high) {
    // The bounds are converted to the field's type first, so they must fit it.
    fix(changes, field, std::clamp<T>(field, T(low), T(high)));
}

void sanitizeChara(int& changes, SaveCharaRecord& chara, std::uint8_t donations) {
    clampField(changes, chara.level, 1, 99);
    for (auto& stat : chara.stats.stats) clampField(changes, stat, 0, kStatCeiling);
    clampField(changes, chara.experience, 0, kExperienceCap);
    for (auto& counter : chara.versusCounters) clampField(changes, counter, 0u, kCounterCap);
    // The limit grows with donations: 5 at none, 105 at the full 20.
    clampField(changes, chara.resetBonus, 0, 5 * (donations + 1));
    for (int category = 0; category < kEquipCategoryCount; ++category) {
        std::uint8_t& item = chara.equipment[std::size_t(category)];
        // An item in the wrong slot is removed, not moved: item 60 belongs to category 1, so slot
        // 0 holding it becomes 0.
        if (item != 0 && itemEquipCategory(item) != category) fix(changes, item, std::uint8_t(0));
    }
}

void sanitizeSettings(int& changes, SaveRecord& r) {
    for (int i = 0; i < kVolumeCount; ++i) {
        float& volume = r.volumes[std::size_t(i)];
        // Must come before the clamp, which would let NaN through because its comparisons are all
        // false.
        if (!std::isfinite(volume)) fix(changes, volume, kDefaultVolumes[std::size_t(i)]);
        clampField(changes, volume, 0.0f, kVolumeMax[std::size_t(i)]);
    }
    // Layouts are choices, not amounts, so 0 and 9 both become the default 2.
    if (r.screenLayout < 1 || r.screenLayout > 4) fix(changes, r.screenLayout, std::uint8_t(2));
    clampField(changes, r.fullScreen, 0, 1);
    clampField(changes, r.vsync, 0, 1);
    clampField(changes, r.keyConfigLength, 0u, std::uint32_t(kKeyConfigBytes));
    clampField(changes, r.ringReady, 0, 1);
    if (r.language != 1) fix(changes, r.language, 0u);
}

void sanitizeOnline(int& changes, SaveRecord& r) {
    clampField(changes, r.ringIndex, 0, kOnlineRingBits - 1);
    // The count may reach 128, a full ring, while the index above stops at 127.
    clampField(changes, r.ringCount, 0u, std::uint32_t(kOnlineRingBits));
    if (!std::isfinite(r.disconnectRate)) fix(changes, r.disconnectRate, 0.0f);
    clampField(changes, r.disconnectRate, 0.0f, 100.0f);
    clampField(changes, r.rankTitleGrade, 0, kMaxRankTitleGrade);
    clampField(changes, r.rankingPoints, 0u, kCounterCap);
    for (auto& counter : r.questCounters) clampField(changes, counter, 0u, kCounterCap);
    for (auto& counter : r.versusCounters) clampField(changes, counter, 0u, kCounterCap);
    fix(changes, r.nicknameEnd, std::uint16_t(0));
}
}  // namespace

int sanitizeSaveRecord(SaveRecord& r) {
    int changes = 0;
    clampField(changes, r.gold, 0, kGoldCap);
    clampField(changes, r.itemSortOrder, 0, kMaxItemSortOrder);
    // A stored 200 becomes 20 here, before sanitizeChara uses it.
    clampField(changes, r.donationCount, 0, kMaxDonations);
    for (auto& chara : r.bestTimeChara) {
        if (chara >= kSaveCharaCount) fix(changes, chara, std::uint8_t(0));
    }
    for (SaveCharaRecord& chara : r.charas) sanitizeChara(changes, chara, r.donationCount);
    sanitizeSettings(changes, r);
    sanitizeOnline(changes, r);
    return changes;
}
