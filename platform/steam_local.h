// Shared state of the Steam stand-in; only platform/steam_*.cpp include this.
#pragma once

#include "platform/steam_api.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::steam::detail {
inline constexpr std::uint32_t kAppId = 1130520;
inline constexpr std::uint64_t kDefaultUserId = 76561198000000500;
inline constexpr std::size_t kInterfaceCount = static_cast<std::size_t>(Interface::Friends) + 1;

// Guarded by `lock`, which every stand-in service takes for its whole call (file work
// included: the files are small).
struct StandIn {
    std::mutex lock;
    bool started = false;
    bool initFails = false;
    bool loggedOn = true;
    std::filesystem::path root;
    std::array<bool, kInterfaceCount> missing{};  // by Interface
    std::uint64_t cloudQuota = 100u << 20;        // bytes
    int writesBeforeFailure = -1;  // cloud writes that succeed before all fail; -1 all
    std::map<std::uint64_t, std::string> friendNames;  // persona names (UTF-8) by Steam id
    std::uint64_t userId = kDefaultUserId;             // the signed-on user
    std::string personaName = "Player";                // the user's own name (UTF-8)
    bool userSetForTesting = false;  // init() keeps the user instead of the profile's identity
};
StandIn& standIn();

// True when the stand-in runs and the interface was not hidden by a test. Caller holds the lock.
bool available(const StandIn& s, Interface which);

// Service start and stop, called by init() and shutdown() under the lock.
bool loadUserStats(const std::filesystem::path& root);
void clearUserStats();
// A damaged leaderboard file is renamed aside and the boards start empty.
bool loadLeaderboards(const std::filesystem::path& root);
void clearLeaderboards();
void clearCallbacks();
// Signs the game's lobby client off; called by shutdown() without the lock.
void closeMatchmaking();

// The achievements a stats file lists as unlocked, by their index in definedAchievements();
// lines that name no defined achievement are skipped.
std::vector<bool> parseUnlockedAchievements(std::string_view text);
void deliverCallbacks();

// Writes a whole file through a temporary file in the same folder, flushed to disk and
// renamed over the old one, so a crash leaves either the old or the new file.
bool writeFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size);
// Removes temporary files a crashed write left behind in `folder` (and its sub-folders when
// `recursive`).
void removeStaleTemporaries(const std::filesystem::path& folder, bool recursive);
// Temporary files start with a dot; no name the stand-in accepts does.
bool isTemporaryName(const std::filesystem::path& name);
}  // namespace platform::steam::detail
