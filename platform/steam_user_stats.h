// User stats of the Steam stand-in: the game's achievements, kept in the stats file of the
// stand-in's storage (steam_api.h). Reads, writes and clears need the stats to have been
// requested once since start; storeStats() writes the file atomically and queues the
// notifications below. Any thread may call; notifications arrive in runCallbacks().
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::steam {
// Result codes of the notifications.
inline constexpr std::int32_t kResultOk = 1;
inline constexpr std::int32_t kResultFail = 2;

// Answer to requestCurrentStats().
struct UserStatsReceived {
    static constexpr int kCallbackId = 1101;
    std::uint64_t gameId;  // the application id in the low 32 bits
    std::int32_t result;
};

// Answer to storeStats().
struct UserStatsStored {
    static constexpr int kCallbackId = 1102;
    std::uint64_t gameId;
    std::int32_t result;
};

// One per achievement unlocked since the last store; a progress report carries non-zero
// progress values instead.
struct UserAchievementStored {
    static constexpr int kCallbackId = 1103;
    std::uint64_t gameId;
    std::string achievementName;
    std::uint32_t currentProgress;
    std::uint32_t maxProgress;
};

class UserStats {
public:
    // Queues UserStatsReceived; false when the user is not logged on.
    bool requestCurrentStats();
    // False for a name the application does not define or before the stats were requested.
    bool getAchievement(std::string_view name, bool& achieved);
    bool setAchievement(std::string_view name);
    bool clearAchievement(std::string_view name);
    // Writes the stats file, then queues UserStatsStored and one UserAchievementStored per
    // newly unlocked achievement; false when nothing was requested or the write failed.
    bool storeStats();
};
// Null while the stand-in is not started.
UserStats* userStats();

// The achievements the application defines, by API name, in the application's order.
std::span<const std::string_view> definedAchievements();

// For tests: the result that the next requests report (kResultOk unless set).
void setStatsRequestResultForTesting(std::int32_t result);
}  // namespace platform::steam
