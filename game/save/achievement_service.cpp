/*
 * Forwards the achievement service interface to the engine's Steam achievement functions, adding
 * only a cleared result for a failed read and a check on the index.
 */
#include "game/save/achievement_service.h"

#include <algorithm>

#include "engine/core/cloud/steam_achievement.h"

namespace ach = nq::steam_achievement;

bool LSteamAchievementService::registerAchievements(std::span<const char* const> names,
                                                    const char* completionName) {
    return ach::startAchievements(names, completionName);
}

bool LSteamAchievementService::requestStats() {
    return ach::requestAchievementStats();
}

std::int32_t LSteamAchievementService::pollStats() {
    // -1 (not started) cannot end in arrived stats: report it as a failure.
    return ach::achievementStatsStatus();
}

void LSteamAchievementService::getAchievedFlags(std::span<std::uint8_t, 16> achieved) {
    // On failure the whole array is zeroed, so the caller reads nothing as achieved rather than
    // partial data.
    if (!ach::getUnlockedAchievements(achieved)) std::fill(achieved.begin(), achieved.end(), 0);
}

void LSteamAchievementService::setAchievement(int index) {
    // The check comes before the cast, since -1 would turn into 4294967295.
    if (index >= 0) ach::unlockAchievement(std::uint32_t(index));
}
