// The game's fourteen achievements over the platform's achievement service: started once by
// the first mode, polled once per drawn frame (update), unlocked by the game's events. Unlocks
// asked for while the player's stats are still being requested are held and sent once they
// arrive (also when the request failed). One lock guards the state; the unlock the update
// sends runs inside that same lock through a private step, so nothing takes it twice. Main
// thread; the lock makes any thread safe.
//
//   LSteamAchievementService service;
//   LAchievements achievements(service);
//   achievements.start();                 // first mode
//   achievements.update();                // every drawn frame
//   achievements.unlock(kAchievementBuyAllItems);
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

class LAchievementService;

enum LAchievementId : int {
    kAchievementClearTutorial,
    kAchievementOpenShop,
    kAchievementBuyAllItems,
    kAchievementScenario1,
    kAchievementScenario2,
    kAchievementScenario3,
    kAchievementScenario4,
    kAchievementClear100Quests,
    kAchievementClear500Quests,
    kAchievementClear1000Quests,
    kAchievementAllQuestsClear,
    kAchievementGetAllItems,
    kAchievementOpenAllCharas,
    kAchievementOpenAllAchievements,
    kAchievementCount
};

struct LAchievementRow {
    const char* apiName;
    std::uint8_t kind;      // 0: never unlocked by the game
    std::int8_t medalFlag;  // the medal whose announcement unlocks it; -1 none
};
extern const std::array<LAchievementRow, kAchievementCount> kAchievementTable;

// The achievement a medal's announcement unlocks, or -1.
int achievementForMedal(int medalFlag);

class LAchievements {
public:
    explicit LAchievements(LAchievementService& service) : service_(service) {}

    // Registers the names and asks for the stats; false when the service did not start.
    bool start();
    bool started() const;
    // The stats request has ended (or none was made).
    bool ready() const;
    // The negative result of a failed stats request, 0 otherwise.
    std::int32_t statsError() const;
    // Once per drawn frame: while the stats are pending, polls them; once they end, reads the
    // achieved flags and sends the held unlocks in id order.
    void update();
    void unlock(int id);

    std::uint16_t achieved() const;
    std::uint16_t pendingUnlocks() const;

private:
    void unlockLocked(int id);

    LAchievementService& service_;
    mutable std::mutex lock_;
    std::uint16_t achieved_ = 0;
    std::uint16_t pending_ = 0;
    bool statsPending_ = false;
    bool started_ = false;
    std::int32_t statsError_ = 0;
};
