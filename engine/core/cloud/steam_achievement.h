// The game's Steam achievements: which are unlocked, unlocking one, and the one special
// achievement that unlocks itself once every other one is unlocked. Start it once with the
// achievement names; the unlocked bits arrive through Steam's callbacks, which the main thread
// runs once per frame. Every function may be called from any thread; the callbacks run on the
// thread that runs Steam's callbacks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nq::steam_achievement {
// At most this many achievements.
inline constexpr std::size_t kMaxAchievements = 128;

// Registers the achievements by API name, in the caller's order; `specialName` (may be null)
// names the one that unlocks itself. A running service is stopped first. False when Steam's
// interfaces are missing, there are more than kMaxAchievements names or memory runs out.
bool startAchievements(std::span<const char* const> names, const char* specialName);
// Unregisters the callbacks and frees the service.
void stopAchievements();

// Asks Steam for the user's stats; true when a request is under way (also one made before).
bool requestAchievementStats();
// -1 when not started, 0 while a request is under way, 1 once the stats arrived, or minus
// Steam's result code of a failed request.
int achievementStatsStatus();
// One byte per achievement (1 unlocked) for the first 16; false when not started.
bool getUnlockedAchievements(std::span<std::uint8_t, 16> unlocked);
// Unlocks and stores an achievement by index; the special one is never set through this call.
void unlockAchievement(std::uint32_t index);
// Steam's interface language, for example "japanese".
std::string steamUiLanguage();

// Hash by which achievement names are looked up (case-sensitive).
std::uint32_t achievementNameHash(std::string_view name);
}  // namespace nq::steam_achievement
