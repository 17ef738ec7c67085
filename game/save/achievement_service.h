// The platform's achievement service as the game's achievements use it: register the names,
// request the player's stats, poll the request, read which are achieved and set one. One
// implementation over the engine's Steam achievements (LSteamAchievementService); tests may
// install their own. Called under the achievements' lock, from the main thread.
#pragma once

#include <cstdint>
#include <span>

class LAchievementService {
public:
    virtual ~LAchievementService() = default;
    // The names in id order; the completion achievement is set by the service itself once
    // every other one is stored. False when the service cannot start.
    virtual bool registerAchievements(std::span<const char* const> names,
                                      const char* completionName) = 0;
    // True when the stats request is under way.
    virtual bool requestStats() = 0;
    // 0 while the request runs, positive once the stats arrived, negative when it failed.
    virtual std::int32_t pollStats() = 0;
    // One byte per registered achievement, 1 when achieved.
    virtual void getAchievedFlags(std::span<std::uint8_t, 16> achieved) = 0;
    virtual void setAchievement(int index) = 0;
};

// Over the engine's Steam achievements (engine/core/cloud/steam_achievement.h).
class LSteamAchievementService final : public LAchievementService {
public:
    bool registerAchievements(std::span<const char* const> names,
                              const char* completionName) override;
    bool requestStats() override;
    std::int32_t pollStats() override;
    void getAchievedFlags(std::span<std::uint8_t, 16> achieved) override;
    void setAchievement(int index) override;
};
