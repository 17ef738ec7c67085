/*
 * Works out what a cleared quest brings, in three stages that must come in order. start() copies
 * the character's standing and obtains the items at once, turning owned ones into gold;
 * countExperience() is then called repeatedly and moves experience into the private copy; credit()
 * finally writes the copy and the gold to the record. Until that last stage the saved level,
 * experience and gold stay as they were.
 */
#include "game/menus/quest_result_tally.h"

#include <algorithm>

#include "game/objects/item_table.h"
#include "game/objects/stat_block.h"
#include "game/save/progress.h"

namespace quest_result_tally {

std::int32_t capAmount(std::int64_t value) {
    return std::int32_t(std::clamp<std::int64_t>(value, 0, kAmountCap));
}

// The experience from the level's start to the next level (capped; 0 outside 1..99). At level 99
// the next entry is 0, so the span reads as the cap.
std::uint32_t levelSpan(int level) {
    if (level < kMinLevel || level > kMaxLevel) return 0;
    // At level 99 the unsigned subtraction from 0 wraps to a huge number, which the cap below then
    // cuts down.
    const std::uint32_t span = levelStartExperience(level + 1) - levelStartExperience(level);
    return std::min<std::uint32_t>(span, kAmountCap);
}

std::int32_t halfPrice(int itemId) {
    // Ids outside 16 bits or without a row are worth 0. Odd prices round down: 25 gives 12.
    const LItemRow* row =
        itemId >= 0 && itemId <= 0xFFFF ? itemRow(std::uint16_t(itemId)) : nullptr;
    return row ? std::max(0, row->price / 2) : 0;
}

// Obtains each item not yet owned; an owned one (also one found earlier in the list) becomes
// gold. Returns the gold.
std::int32_t tallyItems(LGameData& data, const std::vector<std::int32_t>& items,
                        std::vector<LResultEntry>& entries) {
    std::int64_t gold = 0;
    entries.clear();
    for (std::int32_t item : items) {
        // Tested item by item, after the earlier ones were obtained. A new item of price 100
        // listed twice gives one item entry and one gold entry of 50.
        if (isItemObtained(data, item)) {
            const std::int32_t worth = halfPrice(item);
            gold += worth;
            entries.push_back({0, worth});
        } else {
            obtainItem(data, item);
            entries.push_back({item, 0});
        }
    }
    return capAmount(gold);
}

}  // namespace quest_result_tally

int levelUpStatusPoints(int level) {
    using namespace quest_result_tally;
    if (level < 2 || level > kMaxLevel) return 0;
    // levelPoints() is a running total, so the difference is what this one level adds.
    return std::max(0, levelPoints(level) - levelPoints(level - 1));
}

void LQuestResultTally::start(LGameData& data) {
    using namespace quest_result_tally;
    const SaveCharaRecord* chara = getSaveCharaRecord(data.record, data.play.chosenChara);
    // Without a chosen character the count runs from level 1 with nothing earned.
    level_ = chara ? chara->level : 1;
    experience_ = chara ? std::uint32_t(std::max(0, chara->experience)) : 0;
    statusPoints_ = chara ? chara->statPoints : 0;
    LQuestOutcome& outcome = data.questOutcome;
    experienceToGain_ = outcome.experience;
    completionGold_ = outcome.completionGold;
    startProgress_ = levelExpProgress(level_, std::int32_t(experience_));
    // Found items go first: one that is also a reward is obtained here, and the reward copy
    // becomes gold.
    foundGold_ = tallyItems(data, outcome.foundItems, found_);
    rewardGold_ = tallyItems(data, outcome.rewardItems, rewards_);
    // Emptied so that another start cannot turn the items just obtained into gold.
    outcome.foundItems.clear();
    outcome.rewardItems.clear();
    counting_ = experienceToGain_ != 0;
}

LQuestResultTally::Step LQuestResultTally::countExperience(bool skipRest) {
    using namespace quest_result_tally;
    Step result;
    // About 2% of the level per call: a span of 1000 gives 20, and a span of 30 gives 0.6, raised
    // to 1. A step of 0 would end the count with experience left over.
    std::uint32_t step =
        std::max<std::uint32_t>(1, std::uint32_t(double(levelSpan(level_)) * 0.02));
    if (skipRest) step = kAmountCap;
    const std::uint32_t amount = std::min(experienceToGain_, step);
    if (amount == 0) {
        counting_ = false;
        result.finished = true;
        return result;
    }
    experienceToGain_ -= amount;
    experience_ = std::uint32_t(
        std::min<std::uint64_t>(std::uint64_t(experience_) + amount, std::uint64_t(kAmountCap)));
    // One step may pass several levels, above all when skipping. A next entry of 0 stops the loop,
    // since any experience would reach it.
    while (level_ >= kMinLevel && level_ < kMaxLevel && levelStartExperience(level_ + 1) != 0 &&
           experience_ >= levelStartExperience(level_ + 1)) {
        ++level_;
        // Uses the level just reached, so it must follow the increment.
        statusPoints_ =
            std::uint16_t(std::min(0xFFFF, statusPoints_ + levelUpStatusPoints(level_)));
        // The starting experience lies in a lower level now, so the start bar is empty.
        startProgress_ = 0.0f;
        ++result.levelUps;
    }
    return result;
}

bool LQuestResultTally::credit(LGameData& data) const {
    using namespace quest_result_tally;
    if (SaveCharaRecord* chara = getSaveCharaRecord(data.record, data.play.chosenChara)) {
        chara->level = level_;
        chara->experience = std::int32_t(experience_);
        chara->statPoints = statusPoints_;
    }
    LQuestOutcome& outcome = data.questOutcome;
    outcome.completionGold = 0;
    outcome.experience = 0;
    // Summed in 64 bits and capped, added to the gold already held.
    data.record.gold =
        capAmount(std::int64_t(completionGold_) + rewardGold_ + foundGold_ + data.record.gold);
    data.play.previousBestTime = 0;
    data.play.clearTime = 0;
    const SaveCharaRecord* chara = getSaveCharaRecord(data.record, data.play.chosenChara);
    return chara && chara->statPoints != 0;
}
