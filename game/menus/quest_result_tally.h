// The sums of the quest result screen: the items found and rewarded (an item not yet owned is
// obtained, an owned one is worth half its price in gold), the experience counted up step by step
// with its level-ups and status points, and the credit of it all to the chosen character and the
// gold. Sums are made in 64 bits and kept at 99,999,999; the level never passes 99. Main thread
// only.
//
//   LQuestResultTally tally;
//   tally.start(data);                       // items are obtained here
//   while (tally.counting()) tally.countExperience(pressedA);
//   if (tally.credit(data)) ...              // status points wait: the level-up screen
#pragma once

#include <cstdint>
#include <vector>

#include "game/save/game_data.h"

inline constexpr std::int32_t kAmountCap = 99'999'999;

// An entry of the result lists: the item obtained, or item 0 and the gold it became.
struct LResultEntry {
    std::int32_t itemId = 0;
    std::int32_t gold = 0;
};

// The status points reaching a level grants (2 for levels 2-7 ... 5 for 12-99; 0 outside 2..99).
int levelUpStatusPoints(int level);

class LQuestResultTally {
public:
    // Reads the chosen character's record and the quest outcome, obtains the new items, turns the
    // owned ones into gold and empties the outcome's item lists.
    void start(LGameData& data);

    struct Step {
        int levelUps = 0;       // levels reached in this step
        bool finished = false;  // nothing was left to count
    };
    // One step of the count-up: 2% of the level's span (at least 1), or all that is left when
    // skipRest.
    Step countExperience(bool skipRest);

    // Writes the level, experience and status points into the chosen character's record, adds
    // the gold, clears the outcome's sums and times. True when status points wait to be spent.
    bool credit(LGameData& data) const;

    bool counting() const { return counting_; }
    int level() const { return level_; }
    int statusPoints() const { return statusPoints_; }
    std::uint32_t experience() const { return experience_; }
    std::uint32_t experienceToGain() const { return experienceToGain_; }
    float startProgress() const { return startProgress_; }
    std::int32_t foundGold() const { return foundGold_; }
    std::int32_t rewardGold() const { return rewardGold_; }
    std::int32_t completionGold() const { return completionGold_; }
    const std::vector<LResultEntry>& foundEntries() const { return found_; }
    const std::vector<LResultEntry>& rewardEntries() const { return rewards_; }

private:
    std::vector<LResultEntry> found_, rewards_;
    std::int32_t foundGold_ = 0, rewardGold_ = 0, completionGold_ = 0;
    std::uint16_t level_ = 1, statusPoints_ = 0;
    std::uint32_t experience_ = 0, experienceToGain_ = 0;
    float startProgress_ = 0.0f;
    bool counting_ = false;
};
