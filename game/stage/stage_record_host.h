// What the quest records need from the save data and the play state: the play kind, the local
// character's health, the quest's times and rewards, the clear records, achievements, the new
// quests, the clear, failure and versus counters, the milestone flags and the online game's
// outcome. The save data installs its implementation; using it before then stops the program. Main
// thread only.
#pragma once

#include <cstdint>

// Clear and failure counters by play kind.
enum class LPlayCounter : std::uint8_t { Campaign, Bonus, Online6, Online7And8, Online9, Online10 };
inline constexpr int kPlayCounterCount = 6;

// Milestone save flags, each with a new-mark twin.
enum class LMilestone : std::uint8_t {
    Clears100,
    Clears500,
    Clears1000,
    Online7And8First,
    Online7And8Over99,
    Online9First,
    Online10First,
    FirstVersusWin,
    HundredVersusWins,
};

// Versus win and loss counters by kind of match.
enum class LVersusKind : std::uint8_t { Local, Internet, Ranked };

class LStageRecordHost {
public:
    virtual ~LStageRecordHost() = default;

    // The play state.
    virtual bool stageModeExists() const = 0;
    virtual int playType() const = 0;
    virtual int connectMode() const = 0;  // 2: internet
    virtual int roomRole() const = 0;     // 1: host
    virtual int quest() const = 0;        // the stage number being played
    virtual int chosenCharacter() const = 0;
    // Whether the local player's character exists, and its two HP values and maximum.
    virtual bool localCharacter(int& hp, int& lowerHp, int& maxHp) const = 0;

    // Finishes the pending online game record and saves.
    virtual void finishOnlineGameAndSave() = 0;

    // The quest's result: the times the result screen shows, the clear time the stage mode kept,
    // the experience and gold totals, the cleared stage's reward items (the result screen's rewards
    // page lists them).
    virtual int bestTime(int quest) const = 0;
    virtual int clearTime() const = 0;
    virtual void setResultTimes(int previousBest, int clearTime) = 0;
    virtual std::uint32_t& questExperience() = 0;
    virtual std::int32_t& questGold() = 0;
    virtual void addRewardItem(int itemId) = 0;
    // Empties the found and the reward items.
    virtual void clearFoundItems() = 0;
    // The result screen is followed by the boot logo.
    virtual void setReturnToBootLogo() = 0;

    // The save record.
    virtual void setQuestClearRecord(int quest, bool cleared, int character, int time) = 0;
    virtual bool questCleared(int quest) const = 0;
    virtual void openQuest(int quest, bool markNew) = 0;
    // The 8-entry new-quest list of stage numbers (0 = free entry).
    virtual std::int32_t* newQuests() = 0;
    virtual std::uint8_t storyProgress() const = 0;
    virtual void unlockAchievement(int id) = 0;
    virtual std::uint32_t& clearCounter(LPlayCounter counter) = 0;
    virtual std::uint32_t& failureCounter(LPlayCounter counter) = 0;
    // Sets a milestone flag, and its new-mark twin when it was clear.
    virtual void setMilestone(LMilestone milestone) = 0;
    virtual void setOnlineGameSucceeded(bool succeeded) = 0;
    // Medal flags (ids the save record does not have are clear and stay so) and the characters
    // unlocked (by character id, with the new mark).
    virtual bool hasMedalFlag(int flag) const = 0;
    virtual void setMedalFlag(int flag, bool set) = 0;
    virtual void unlockCharacter(int characterId, bool markNew) = 0;
    // Lists an item the local player picked up among the quest's found items, in the order found;
    // the quest result obtains it, or turns it into gold when it is already owned.
    virtual void addFoundItem(int itemId) = 0;

    // Versus: the local player's position in the stage's versus ranking (the ranking's count
    // when absent); the result the result screen shows (kind 0 win, 1 loss, 2 draw); the win or
    // loss counters of a kind, overall and of a character.
    virtual int localVersusRank() const = 0;
    virtual void setVersusResult(int rank, int kind, float ratio) = 0;
    virtual std::uint32_t& versusCounter(LVersusKind counter, bool win) = 0;
    virtual std::uint32_t& characterVersusCounter(int character, LVersusKind counter, bool win) = 0;
    // The mode value read when the mode after the quest is chosen, with its flag.
    virtual void setFollowUpMode(int mode) = 0;
};

// The installed host (the program stops when there is none).
LStageRecordHost& stageRecordHost();
// The installed host, or null.
LStageRecordHost* installedStageRecordHost();
void setStageRecordHost(LStageRecordHost* host);
