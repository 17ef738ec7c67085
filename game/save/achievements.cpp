/*
 * Keeps achieved and held achievements as bit masks, bit n for id n, and passes unlocks to the
 * service. start() opens the stats request, update() polls it until it ends, and unlock() either
 * holds an id or sends it depending on whether that request is still pending. Public methods take
 * the lock; unlockLocked() expects it to be held already.
 */
#include "game/save/achievements.h"

#include "game/save/achievement_service.h"

// The row's index is the achievement id, so the order must match LAchievementId. The last row's
// kind 0 makes unlockLocked() ignore it, as the service sets that one itself.
const std::array<LAchievementRow, kAchievementCount> kAchievementTable{{
    {"0_ACHIEVEMENT_CLEAR_TUTOR", 3, -1},
    {"1_ACHIEVEMENT_OPEN_SHOP", 3, -1},
    {"2_ACHIEVEMENT_BUY_ALL_ITEM", 3, -1},
    {"3_ACHIEVEMENT_CLEAR_SCENARIO_1", 3, -1},
    {"4_ACHIEVEMENT_CLEAR_SCENARIO_2", 3, -1},
    {"5_ACHIEVEMENT_CLEAR_SCENARIO_3", 3, -1},
    {"6_ACHIEVEMENT_CLEAR_SCENARIO_4", 3, -1},
    {"7_ACHIEVEMENT_CLEAR_100_QUEST", 3, 13},
    {"8_ACHIEVEMENT_CLEAR_500_QUEST", 3, 14},
    {"9_ACHIEVEMENT_CLEAR_1000_QUEST", 3, 15},
    {"10_ACHIEVEMENT_ALL_QUEST_CLEAR", 3, -1},
    {"11_ACHIEVEMENT_GET_ALL_ITEM", 3, -1},
    {"12_ACHIEVEMENT_OPEN_ALL_CHARA", 3, -1},
    {"13_ACHIEVEMENT_OPEN_ALL_ACHIEVEMENT", 0, -1},
}};
static_assert(kAchievementTable.size() == kAchievementCount);

// Medal 14 gives id 8. The test for a non-negative flag matters because rows without a medal hold
// -1: without it, asking for -1 would return id 0.
int achievementForMedal(int medalFlag) {
    for (int id = 0; id < kAchievementCount; ++id) {
        if (kAchievementTable[std::size_t(id)].medalFlag == medalFlag && medalFlag >= 0) return id;
    }
    return -1;
}

bool LAchievements::start() {
    std::lock_guard guard(lock_);
    std::array<const char*, kAchievementCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kAchievementTable[i].apiName;
    bool registered = service_.registerAchievements(
        names, kAchievementTable[kAchievementOpenAllAchievements].apiName);
    achieved_ = 0;
    pending_ = 0;
    // Without registration no request is made, so ready() is true at once and later unlocks go
    // straight to the service.
    statsPending_ = registered && service_.requestStats();
    started_ = true;
    return registered;
}

bool LAchievements::started() const {
    std::lock_guard guard(lock_);
    return started_;
}

bool LAchievements::ready() const {
    std::lock_guard guard(lock_);
    return !statsPending_;
}

std::int32_t LAchievements::statsError() const {
    std::lock_guard guard(lock_);
    return statsError_;
}

void LAchievements::update() {
    std::lock_guard guard(lock_);
    if (!statsPending_) return;
    std::int32_t answer = service_.pollStats();
    if (answer == 0) return;
    // Must be cleared before the held unlocks are sent, or unlockLocked() would just hold them
    // again.
    statsPending_ = false;
    if (answer < 0) statsError_ = answer;
    std::array<std::uint8_t, 16> flags{};
    service_.getAchievedFlags(flags);
    achieved_ = 0;
    for (int id = 0; id < kAchievementCount; ++id) {
        if (flags[std::size_t(id)]) achieved_ = std::uint16_t(achieved_ | 1u << id);
    }
    // The held unlocks go out now, inside this lock: unlockLocked never takes it again.
    for (int id = 0; id < kAchievementCount; ++id) {
        // With ids 2 and 7 held the mask is 0x84, and 2 is sent before 7.
        if (pending_ & (1u << id)) unlockLocked(id);
    }
}

void LAchievements::unlock(int id) {
    std::lock_guard guard(lock_);
    unlockLocked(id);
}

void LAchievements::unlockLocked(int id) {
    if (id < 0 || id >= kAchievementCount) return;
    if (kAchievementTable[std::size_t(id)].kind == 0) return;
    if (statsPending_) {
        pending_ = std::uint16_t(pending_ | 1u << id);
        return;
    }
    service_.setAchievement(id);
    // Marked locally at once, so achieved() shows it without another stats request.
    achieved_ = std::uint16_t(achieved_ | 1u << id);
}

std::uint16_t LAchievements::achieved() const {
    std::lock_guard guard(lock_);
    return achieved_;
}

std::uint16_t LAchievements::pendingUnlocks() const {
    std::lock_guard guard(lock_);
    return pending_;
}
