/*
 * Opens quests, records clears and best times, and sets medal flags with their consequences.
 * unlockQuestNotify combines openQuest with a place in the new-quest slots, and
 * setQuestClearRecord ends in setMedalFlag once the free-play quests are complete. Flags change
 * through applyFlagWithNews, which keeps the new bits right, while shop restocking is requested in
 * the play state.
 */
#include "game/save/achievements.h"
#include "game/save/progress.h"
#include "game/save/progress_flags.h"

namespace {
bool isStage(int n) {
    return n >= 0 && n < kSaveStageCount;
}

// Every listed free-play quest is cleared. A catalogue without such a quest never counts as
// all cleared.
bool allFreePlayCleared(const LGameData& data) {
    bool any = false;
    for (int n = 0; n < kSaveStageCount; ++n) {
        LQuestRow row = data.quest(n);
        if (!row.listed || row.kind != 2) continue;
        any = true;
        if (!data.record.questsCleared.test(n)) return false;
    }
    return any;
}
}  // namespace

void openQuest(LGameData& data, int stage, bool markNew) {
    if (!isStage(stage)) return;
    SaveRecord& r = data.record;
    // The open bit is tested before it is set, so reopening a quest does not make it new again.
    if (markNew && !r.questsOpen.test(stage)) r.questsNew.set(stage);
    r.questsOpen.set(stage);
    // Opening a stage in one of these ranges also earns its medal: stage 100 sets flag 9. The
    // restock request is repeated even if the medal was already there.
    int tierFlag = stage >= 56 && stage <= 78     ? 8
                   : stage >= 79 && stage <= 127  ? 9
                   : stage >= 128 && stage <= 160 ? 10
                                                  : -1;
    if (tierFlag < 0) return;
    applyFlagWithNews(r.medals, r.medalsNew, tierFlag, true);
    data.play.shopRestock = 1;
}

bool isQuestOpen(const LGameData& data, int stage) {
    return data.record.questsOpen.test(stage);
}

int addNewQuest(PlayState& play, int stage) {
    for (int slot = 0; slot < kNewQuestSlots; ++slot) {
        // Stage 0 marks a free slot, so it cannot itself be held in the list.
        if (play.newQuests[std::size_t(slot)] == 0) {
            play.newQuests[std::size_t(slot)] = stage;
            return slot;
        }
    }
    return kNewQuestSlots;
}

int unlockQuestNotify(LGameData& data, int stage) {
    // An invalid stage gives the same answer as full slots. With full slots the quest is still
    // opened.
    if (!isStage(stage)) return kNewQuestSlots;
    openQuest(data, stage, true);
    return addNewQuest(data.play, stage);
}

void setQuestClearRecord(LGameData& data, int stage, bool cleared, int charaId,
                         std::uint32_t time) {
    if (!isStage(stage)) return;
    SaveRecord& r = data.record;
    r.questsCleared.set(stage, cleared);
    auto n = std::size_t(stage);
    // 0 means no time on either side. With a best of 500, a time of 450 replaces it and its
    // character; another 500 changes neither.
    if (time != 0 && (r.bestTime[n] == 0 || time < r.bestTime[n])) {
        r.bestTime[n] = time;
        r.bestTimeChara[n] = std::uint8_t(charaId);
    }
    // Testing the medal first saves walking the whole catalogue after it has been earned.
    if (!r.medals.test(6) && allFreePlayCleared(data)) setMedalFlag(data, 6, true);
}

void setMedalFlag(LGameData& data, int flag, bool set) {
    if (flag < 0 || flag >= kMedalFlagCount) return;
    SaveRecord& r = data.record;
    applyFlagWithNews(r.medals, r.medalsNew, flag, set);
    // Clearing has no consequences: flags 4 and 5 stay set when one of 0 to 3 is cleared.
    if (!set) return;
    if (flag >= 0 && flag <= 3) {
        if (data.achievements) data.achievements->unlock(kAchievementScenario1 + flag);
        // Any of flags 0 to 3 brings flag 4, and the four together bring 5. Neither 4 nor 5 has a
        // branch here, so the recursion ends after one step.
        setMedalFlag(data, 4, true);
        if (r.medals.test(0) && r.medals.test(1) && r.medals.test(2) && r.medals.test(3)) {
            setMedalFlag(data, 5, true);
        }
    } else if (flag >= 7 && flag <= 10) {
        data.play.shopRestock = 1;
    }
}

bool hasMedalFlag(const LGameData& data, int flag) {
    return flag < kMedalFlagCount && data.record.medals.test(flag);
}

bool isMedalFlagNew(const LGameData& data, int flag) {
    return flag < kMedalFlagCount && data.record.medalsNew.test(flag);
}

void clearMedalFlagNew(LGameData& data, int flag) {
    if (flag < kMedalFlagCount) data.record.medalsNew.set(flag, false);
}
