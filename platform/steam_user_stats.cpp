#include "platform/steam_user_stats.h"

#include "platform/steam_callbacks.h"
#include "platform/steam_local.h"

#include <array>
#include <fstream>
#include <iterator>

namespace platform::steam {
namespace {
namespace fs = std::filesystem;
using detail::standIn;

constexpr std::array<std::string_view, 14> kAchievements = {
    "0_ACHIEVEMENT_CLEAR_TUTOR",      "1_ACHIEVEMENT_OPEN_SHOP",
    "2_ACHIEVEMENT_BUY_ALL_ITEM",     "3_ACHIEVEMENT_CLEAR_SCENARIO_1",
    "4_ACHIEVEMENT_CLEAR_SCENARIO_2", "5_ACHIEVEMENT_CLEAR_SCENARIO_3",
    "6_ACHIEVEMENT_CLEAR_SCENARIO_4", "7_ACHIEVEMENT_CLEAR_100_QUEST",
    "8_ACHIEVEMENT_CLEAR_500_QUEST",  "9_ACHIEVEMENT_CLEAR_1000_QUEST",
    "10_ACHIEVEMENT_ALL_QUEST_CLEAR", "11_ACHIEVEMENT_GET_ALL_ITEM",
    "12_ACHIEVEMENT_OPEN_ALL_CHARA",  "13_ACHIEVEMENT_OPEN_ALL_ACHIEVEMENT",
};
constexpr std::string_view kStatsHeader = "ambrelle-stats 1";
constexpr std::size_t kMaxStatsFileBytes = 64 * 1024;

// Guarded by the stand-in lock.
struct StatsState {
    fs::path file;
    std::array<bool, kAchievements.size()> unlocked{};
    std::array<bool, kAchievements.size()> unlockedSinceStore{};
    bool requested = false;
    std::int32_t requestResult = kResultOk;
};

StatsState& stats() {
    static StatsState state;
    return state;
}

int findAchievement(std::string_view name) {
    for (std::size_t i = 0; i < kAchievements.size(); ++i) {
        if (kAchievements[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Index of a defined achievement once the stats were requested, else -1. Caller holds the lock.
int usableAchievement(std::string_view name) {
    if (!standIn().started || !stats().requested) return -1;
    return findAchievement(name);
}
}  // namespace

namespace detail {
std::vector<bool> parseUnlockedAchievements(std::string_view text) {
    std::vector<bool> unlocked(kAchievements.size());
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        int index = findAchievement(line);
        if (index >= 0) unlocked[static_cast<std::size_t>(index)] = true;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return unlocked;
}

bool loadUserStats(const fs::path& root) {
    StatsState& state = stats();
    state = StatsState{};
    state.file = root / "stats";
    std::ifstream in(state.file, std::ios::binary);
    if (!in) return true;  // nothing unlocked yet
    std::string text(kMaxStatsFileBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::vector<bool> unlocked = parseUnlockedAchievements(text);
    std::copy(unlocked.begin(), unlocked.end(), state.unlocked.begin());
    return true;
}

void clearUserStats() {
    std::int32_t requestResult = stats().requestResult;
    stats() = StatsState{};
    stats().requestResult = requestResult;
}
}  // namespace detail

bool UserStats::requestCurrentStats() {
    std::int32_t result;
    {
        auto& s = standIn();
        std::lock_guard guard(s.lock);
        if (!s.started || !s.loggedOn) return false;
        result = stats().requestResult;
        if (result == kResultOk) stats().requested = true;
    }
    postCallback(UserStatsReceived{detail::kAppId, result});
    return true;
}

bool UserStats::getAchievement(std::string_view name, bool& achieved) {
    std::lock_guard guard(standIn().lock);
    int index = usableAchievement(name);
    if (index < 0) return false;
    achieved = stats().unlocked[static_cast<std::size_t>(index)];
    return true;
}

bool UserStats::setAchievement(std::string_view name) {
    std::lock_guard guard(standIn().lock);
    int index = usableAchievement(name);
    if (index < 0) return false;
    auto i = static_cast<std::size_t>(index);
    if (!stats().unlocked[i]) stats().unlockedSinceStore[i] = true;
    stats().unlocked[i] = true;
    return true;
}

bool UserStats::clearAchievement(std::string_view name) {
    std::lock_guard guard(standIn().lock);
    int index = usableAchievement(name);
    if (index < 0) return false;
    auto i = static_cast<std::size_t>(index);
    stats().unlocked[i] = false;
    stats().unlockedSinceStore[i] = false;
    return true;
}

bool UserStats::storeStats() {
    std::vector<std::string_view> newlyStored;
    {
        auto& s = standIn();
        std::lock_guard guard(s.lock);
        StatsState& state = stats();
        if (!s.started || !state.requested) return false;
        std::string text(kStatsHeader);
        text += '\n';
        for (std::size_t i = 0; i < kAchievements.size(); ++i) {
            if (!state.unlocked[i]) continue;
            text.append(kAchievements[i]).push_back('\n');
        }
        if (!detail::writeFileAtomically(state.file, text.data(), text.size())) return false;
        for (std::size_t i = 0; i < kAchievements.size(); ++i) {
            if (state.unlockedSinceStore[i]) newlyStored.push_back(kAchievements[i]);
        }
        state.unlockedSinceStore = {};
    }
    std::uint64_t game = detail::kAppId;
    postCallback(UserStatsStored{game, kResultOk});
    for (std::string_view name : newlyStored) {
        postCallback(UserAchievementStored{game, std::string(name), 0, 0});
    }
    return true;
}

UserStats* userStats() {
    static UserStats instance;
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return detail::available(s, Interface::UserStats) ? &instance : nullptr;
}

std::span<const std::string_view> definedAchievements() {
    return kAchievements;
}

void setStatsRequestResultForTesting(std::int32_t result) {
    std::lock_guard guard(standIn().lock);
    stats().requestResult = result;
}
}  // namespace platform::steam
