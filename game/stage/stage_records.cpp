/*
 * Turns the end of a quest or versus match into rewards, records, counters and milestones, all
 * written through the installed record host. A clear runs in a fixed order, because achievements
 * and milestones read back the clear record and counters written just before them. A failure only
 * counts itself and sets the online outcome and follow-up mode. The three versus results share one
 * path and differ in result kind and ratio. The reward formula is plain arithmetic and touches no
 * host.
 */
#include "game/stage/stage_records.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "game/stage/stage_record_host.h"

namespace {

constexpr int kConnectModeInternet = 2;
constexpr int kRoomHost = 1;
constexpr int kPlayTypeFlatRewards = 4;
constexpr int kFollowUpMode = 19;
// All four bits must be set for the story achievement, not just one of them.
constexpr std::uint8_t kStoryComplete = 0x02 | 0x04 | 0x08 | 0x10;
constexpr int kAchievementStory = 0, kAchievementAllQuests = 10;
constexpr int kLastAchievementQuest = 268;
constexpr int kNewQuestCount = 8;

// The counter a play type's clears and failures are counted in; none for the other kinds.
std::optional<LPlayCounter> playCounter(int playType) {
    switch (playType) {
        case 1:
            return LPlayCounter::Campaign;
        case 2:
        case 3:
            return LPlayCounter::Bonus;
        case 6:
            return LPlayCounter::Online6;
        case 7:
        case 8:
            return LPlayCounter::Online7And8;
        case 9:
            return LPlayCounter::Online9;
        case 10:
            return LPlayCounter::Online10;
        // Types such as 4 and 5 count nowhere, so callers test the result before counting.
        default:
            return std::nullopt;
    }
}

bool onlineQuest(int playType) {
    return playType >= 6 && playType <= 10;
}

// Stops at kRecordCounterLimit: a counter at or above it is first lowered to the limit less 1, so
// adding 1 gives the limit and never wraps.
void countUp(std::uint32_t& counter) {
    counter = std::min<std::uint32_t>(counter, kRecordCounterLimit - 1) + 1;
}

// Grows a total by a reward, keeping it within 0..INT32_MAX.
template <class Total>
void addReward(Total& total, int reward) {
    // Summed in 64 bits so that nothing overflows before the clamp: 2147483000 plus 1000 ends as
    // 2147483647.
    const std::int64_t sum = std::int64_t(total) + reward;
    total = Total(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

void payRewards(LStageRecordHost& h, const LStageRow& stage) {
    LClearCharacter c;
    c.exists = h.localCharacter(c.hp, c.lowerHp, c.maxHp);
    const LClearRewards r = stageClearRewards(stage, h.playType(), c);
    addReward(h.questExperience(), r.experience);
    addReward(h.questGold(), r.gold);
    for (std::uint16_t item : stage.rewardItems)
        if (item) h.addRewardItem(item);
}

bool everyListedQuestCleared(const LStageRecordHost& h) {
    for (int n = 1; n <= kLastAchievementQuest; ++n) {
        const LStageRow* row = stageRow(n);
        // Numbers without a row and rows that are not listed do not hold the achievement back.
        if (row && (row->flags & kStageListed) && !h.questCleared(n)) return false;
    }
    return true;
}

void unlockAchievements(LStageRecordHost& h) {
    if ((h.storyProgress() & kStoryComplete) == kStoryComplete)
        h.unlockAchievement(kAchievementStory);
    if (everyListedQuestCleared(h)) h.unlockAchievement(kAchievementAllQuests);
}

void openMarkedNew(LStageRecordHost& h, int quest) {
    h.openQuest(quest, true);
    std::int32_t* list = h.newQuests();
    // An entry of 0 is free. When all eight are taken the quest is still opened but does not
    // appear in the list.
    std::int32_t* free = std::find(list, list + kNewQuestCount, 0);
    if (free != list + kNewQuestCount) *free = quest;
}

void openNextQuest(LStageRecordHost& h, const LStageRow& stage) {
    // An unlockQuest of 0 means the stage opens nothing.
    if (stage.unlockQuest) openMarkedNew(h, stage.unlockQuest);
}

// Reads the counters after the clear has been counted, so a total of 99 before it reaches
// Clears100 now. The total spans all play counters and is kept in 64 bits.
void setClearMilestones(LStageRecordHost& h) {
    std::int64_t all = 0;
    for (int i = 0; i < kPlayCounterCount; ++i) all += h.clearCounter(LPlayCounter(i));
    if (all > 99) h.setMilestone(LMilestone::Clears100);
    if (all > 499) h.setMilestone(LMilestone::Clears500);
    if (all > 999) h.setMilestone(LMilestone::Clears1000);
    const std::uint32_t online78 = h.clearCounter(LPlayCounter::Online7And8);
    if (online78 != 0) h.setMilestone(LMilestone::Online7And8First);
    if (online78 > 99) h.setMilestone(LMilestone::Online7And8Over99);
    if (h.clearCounter(LPlayCounter::Online9) != 0) h.setMilestone(LMilestone::Online9First);
    if (h.clearCounter(LPlayCounter::Online10) != 0) h.setMilestone(LMilestone::Online10First);
}

// A guest of an online room goes on to the follow-up mode after the quest.
void setOnlineFollowUp(LStageRecordHost& h) {
    const int type = h.playType();
    if (type >= 6 && type <= 14 && h.roomRole() != kRoomHost) h.setFollowUpMode(kFollowUpMode);
}

// The values go to setVersusResult as its kind (0 win, 1 loss, 2 draw), so their order must not
// change.
enum VersusResult { kVersusWin, kVersusLoss, kVersusDraw };
constexpr int kConnectLocal = 1;
constexpr int kHundredWins = 100;

// The counter a versus result is counted in; none for the other play types.
std::optional<LVersusKind> versusCounter(const LStageRecordHost& h) {
    switch (h.playType()) {
        case 12:
            // For type 12, each connect mode other than local counts as internet.
            return h.connectMode() == kConnectLocal ? LVersusKind::Local : LVersusKind::Internet;
        case 13:
            return LVersusKind::Ranked;
        default:
            return std::nullopt;
    }
}

void recordVersus(int result, float ratio) {
    LStageRecordHost& h = stageRecordHost();
    const int rank = h.localVersusRank();
    if (h.connectMode() == kConnectModeInternet) h.finishOnlineGameAndSave();
    h.setVersusResult(rank, result, ratio);
    // A draw reaches the result screen but adds to no win or loss counter.
    if (result == kVersusDraw) return;
    const bool win = result == kVersusWin;
    if (const auto counter = versusCounter(h)) {
        countUp(h.versusCounter(*counter, win));
        countUp(h.characterVersusCounter(h.chosenCharacter(), *counter, win));
    }
    if (!win) return;
    h.setMilestone(LMilestone::FirstVersusWin);
    // Includes the win counted above and adds the three kinds together: 60 local, 30 internet and
    // 10 ranked wins reach the hundred.
    std::int64_t wins = 0;
    for (LVersusKind c : {LVersusKind::Local, LVersusKind::Internet, LVersusKind::Ranked})
        wins += h.versusCounter(c, true);
    if (wins >= kHundredWins) h.setMilestone(LMilestone::HundredVersusWins);
}

}  // namespace

void openQuestMarkedNew(int quest) {
    openMarkedNew(stageRecordHost(), quest);
}

void recordStageClear() {
    LStageRecordHost& h = stageRecordHost();
    // Without a stage mode or a row for the quest, nothing at all is recorded.
    const LStageRow* stage = h.stageModeExists() ? stageRow(h.quest()) : nullptr;
    if (!stage) return;
    if (h.connectMode() == kConnectModeInternet) h.finishOnlineGameAndSave();
    // The best time is read before setQuestClearRecord is given this clear, so the result screen
    // gets the previous best.
    h.setResultTimes(h.bestTime(h.quest()), h.clearTime());
    payRewards(h, *stage);
    // Must come before unlockAchievements, which asks questCleared about this quest too.
    h.setQuestClearRecord(h.quest(), true, h.chosenCharacter(), h.clearTime());
    unlockAchievements(h);
    openNextQuest(h, *stage);
    const int type = h.playType();
    if (const auto counter = playCounter(type)) countUp(h.clearCounter(*counter));
    if (onlineQuest(type)) h.setOnlineGameSucceeded(true);
    setClearMilestones(h);
    setOnlineFollowUp(h);
}

void recordStageFailure() {
    LStageRecordHost& h = stageRecordHost();
    if (h.connectMode() == kConnectModeInternet) h.finishOnlineGameAndSave();
    const int type = h.playType();
    if (const auto counter = playCounter(type)) countUp(h.failureCounter(*counter));
    if (onlineQuest(type)) h.setOnlineGameSucceeded(false);
    setOnlineFollowUp(h);
}

void recordVersusWin(float hpRatio) {
    recordVersus(kVersusWin, hpRatio);
}

void recordVersusLoss() {
    recordVersus(kVersusLoss, 0);
}

void recordVersusDraw() {
    recordVersus(kVersusDraw, 0);
}

LClearRewards stageClearRewards(const LStageRow& stage, int playType, const LClearCharacter& c) {
    // This play type pays the row's amounts unchanged, whatever the character's health.
    if (playType == kPlayTypeFlatRewards) return {stage.experienceReward, stage.goldReward};
    // Either HP value above zero counts as alive; a dead or absent character halves both rewards.
    const bool alive = c.exists && (c.hp != 0 || c.lowerHp != 0);
    const float aliveFactor = alive ? 1.0f : 0.5f;
    // An absent character or a maximum of 0 takes the ratio 0.5, which also avoids dividing by
    // zero.
    const float ratio = c.exists && c.maxHp > 0 ? float(c.hp) / float(c.maxHp) : 0.5f;
    // Full health earns 1.2 times the experience; below it the factor rises as health falls, from
    // just over 0.9 to 1.4 at zero HP. Gold instead grows with health, from 0.5 to 1.5 times.
    // Alive at 50 of 100 HP, the factors are about 1.15 for experience and 1 for gold. The
    // products are cut to whole numbers.
    const float expFactor = ratio == 1.0f ? 1.2f : (1 - ratio) * 0.5f + 0.9f;
    return {int(float(stage.experienceReward) * expFactor * aliveFactor),
            int(float(stage.goldReward) * (ratio + 0.5f) * aliveFactor)};
}
