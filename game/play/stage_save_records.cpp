/*
 * Serves the stage's record keeping from one game data block, which every access fetches anew
 * through data(). Readers fall back to zero, false or null and setters do nothing when there is no
 * block, while methods that return a reference or pointer hand out spare members instead, so
 * callers can write without testing. Values about the running stage come from the stage mode and
 * the HUD host. Changes stay in memory; only finishOnlineGameAndSave() asks for a save.
 */
#include "game/play/stage_save_records.h"

#include <algorithm>

#include "game/app/game_app.h"
#include "game/hud/hud_host.h"
#include "game/objects/character.h"
#include "game/objects/object_handle.h"
#include "game/save/achievements.h"
#include "game/save/progress.h"
#include "game/stage/stage_mode.h"
#include "game/stage/versus_ranking.h"

namespace {

constexpr int kFirstMilestoneFlag = 13;  // LMilestone::Clears100; the others follow in order
constexpr int kStoryFlags = 4;           // medal flags 0-3: the four heroes' stories

// Resolves the slot's handle on each call, so no character pointer is kept that could outlive its
// object; callers test the result for null.
const LCharacter* localStageCharacter() {
    const LHudHost& host = hudHost();
    return asCharacter(lookupObject(host.playerSlotCharacter(host.localPlayerSlot())));
}

}  // namespace

void LStageRecordHost_save::install() {
    setStageRecordHost(this);
}

void LStageRecordHost_save::uninstall() {
    if (&stageRecordHost() == this) setStageRecordHost(nullptr);
}

LGameData* LStageRecordHost_save::data() const {
    // A block set directly takes precedence over the application's save data.
    if (data_) return data_;
    if (!app_ || !app_->services().save) return nullptr;
    return &app_->services().save->gameData();
}

bool LStageRecordHost_save::stageModeExists() const {
    // Without game data a running stage mode still counts as absent.
    return data() && stageMode();
}

int LStageRecordHost_save::playType() const {
    return data() ? data()->play.playType : 0;
}

int LStageRecordHost_save::connectMode() const {
    return data() ? data()->play.connectMode : 0;
}

int LStageRecordHost_save::roomRole() const {
    return data() ? data()->play.roomRole : 0;
}

int LStageRecordHost_save::quest() const {
    const LGameMode_stage* mode = stageMode();
    return mode ? mode->stageNumber() : 0;
}

int LStageRecordHost_save::chosenCharacter() const {
    return data() ? data()->play.chosenChara : 0;
}

bool LStageRecordHost_save::localCharacter(int& hp, int& lowerHp, int& maxHp) const {
    // The HUD host is asked only while a stage mode exists. On false the three outputs are left
    // untouched.
    const LCharacter* c = stageMode() ? localStageCharacter() : nullptr;
    if (!c) return false;
    hp = c->hp, lowerHp = c->lowerHp, maxHp = c->maxHp;
    return true;
}

void LStageRecordHost_save::finishOnlineGameAndSave() {
    if (LGameData* d = data()) {
        // Marked before the save, so that the written data carries the mark. With a block but no
        // application the mark is made in memory only.
        markOnlineGameFinished(*d);
        if (app_) app_->services().save->saveGameData();
    }
}

int LStageRecordHost_save::bestTime(int quest) const {
    const LGameData* d = data();
    if (!d || quest < 0 || quest >= kSaveStageCount) return 0;
    // The stored time is unsigned, so it is capped before the conversion: 3000000000 comes back as
    // 2147483647 rather than as a negative number.
    return int(std::min<std::uint32_t>(d->record.bestTime[std::size_t(quest)], INT32_MAX));
}

int LStageRecordHost_save::clearTime() const {
    const LGameMode_stage* mode = stageMode();
    return mode ? mode->clearTime() : 0;
}

void LStageRecordHost_save::setResultTimes(int previousBest, int clearTime) {
    if (LGameData* d = data()) {
        d->play.previousBestTime = previousBest;
        d->play.clearTime = clearTime;
    }
}

std::uint32_t& LStageRecordHost_save::questExperience() {
    LGameData* d = data();
    // The counter methods further down fall back to this same spare member, so its value has no
    // meaning of its own.
    return d ? d->questOutcome.experience : unsavedCounter_;
}

std::int32_t& LStageRecordHost_save::questGold() {
    LGameData* d = data();
    return d ? d->questOutcome.completionGold : unsavedGold_;
}

void LStageRecordHost_save::addRewardItem(int itemId) {
    if (LGameData* d = data()) d->questOutcome.rewardItems.push_back(itemId);
}

void LStageRecordHost_save::clearFoundItems() {
    if (LGameData* d = data()) {
        d->questOutcome.foundItems.clear();
        // The reward items go as well, although the name speaks only of found ones.
        d->questOutcome.rewardItems.clear();
    }
}

void LStageRecordHost_save::setReturnToBootLogo() {
    if (LGameData* d = data()) d->play.titleReturn = 1;
}

void LStageRecordHost_save::setQuestClearRecord(int quest, bool cleared, int character, int time) {
    if (LGameData* d = data())
        ::setQuestClearRecord(*d, quest, cleared, character, std::uint32_t(std::max(0, time)));
}

bool LStageRecordHost_save::questCleared(int quest) const {
    const LGameData* d = data();
    return d && d->record.questsCleared.test(quest);
}

void LStageRecordHost_save::openQuest(int quest, bool markNew) {
    if (LGameData* d = data()) ::openQuest(*d, quest, markNew);
}

std::int32_t* LStageRecordHost_save::newQuests() {
    LGameData* d = data();
    // The caller gets the play state's own array, so what it writes there takes effect at once.
    return d ? d->play.newQuests.data() : unsavedNewQuests_;
}

std::uint8_t LStageRecordHost_save::storyProgress() const {
    std::uint8_t bits = 0;
    // Each flag lands one bit higher than its number: flags 0 and 2 give 2 + 8 = 10, all four give
    // 30, and bit 0 stays clear.
    for (int flag = 0; flag < kStoryFlags; ++flag)
        if (hasMedalFlag(flag)) bits = std::uint8_t(bits | (2u << flag));
    return bits;
}

void LStageRecordHost_save::unlockAchievement(int id) {
    if (LGameData* d = data(); d && d->achievements) d->achievements->unlock(id);
}

std::uint32_t& LStageRecordHost_save::clearCounter(LPlayCounter counter) {
    LGameData* d = data();
    // Clears and failures lie in pairs: a counter of value 3 has its clears at index 6 and its
    // failures at index 7.
    return d ? d->record.questCounters[std::size_t(counter) * 2] : unsavedCounter_;
}

std::uint32_t& LStageRecordHost_save::failureCounter(LPlayCounter counter) {
    LGameData* d = data();
    return d ? d->record.questCounters[std::size_t(counter) * 2 + 1] : unsavedCounter_;
}

void LStageRecordHost_save::setMilestone(LMilestone milestone) {
    // The milestone's value is added to the first flag, so value 2 sets flag 15. Reordering the
    // enumeration would move the flags in existing saves.
    setMedalFlag(kFirstMilestoneFlag + int(milestone), true);
}

void LStageRecordHost_save::setOnlineGameSucceeded(bool succeeded) {
    if (LGameData* d = data()) d->play.net.questCleared = succeeded;
}

bool LStageRecordHost_save::hasMedalFlag(int flag) const {
    const LGameData* d = data();
    return d && ::hasMedalFlag(*d, flag);
}

void LStageRecordHost_save::setMedalFlag(int flag, bool set) {
    if (LGameData* d = data()) ::setMedalFlag(*d, flag, set);
}

void LStageRecordHost_save::unlockCharacter(int characterId, bool markNew) {
    if (LGameData* d = data()) ::unlockCharacter(*d, characterId, true, markNew);
}

void LStageRecordHost_save::addFoundItem(int itemId) {
    if (LGameData* d = data()) d->questOutcome.foundItems.push_back(itemId);
}

// The place of the local player's team among the eliminated teams and the survivors. A player's
// team is its slot; it is looked up by the slot, since a defeated player's kept body has left
// its team and is no longer the slot's character.
int LStageRecordHost_save::localVersusRank() const {
    const LVersusRanking& ranking = versusRanking();
    // Keeps the search below inside the array whatever count the ranking holds.
    const int count = std::clamp(ranking.count, 0, int(ranking.teams.size()));
    if (!stageMode()) return count;
    const int slot = hudHost().localPlayerSlot();
    const auto end = ranking.teams.begin() + count;
    // The rank counts from 0: with teams 2, 0, 3 and local slot 0 it is 1. A slot that is not
    // listed gives the count itself, here 3.
    return int(std::find(ranking.teams.begin(), end, slot) - ranking.teams.begin());
}

void LStageRecordHost_save::setVersusResult(int rank, int kind, float ratio) {
    // The record takes the kind before the rank, the reverse of the parameters. The ratio is kept
    // for a win only and is 0 otherwise.
    if (LGameData* d = data()) d->play.versus = {kind, rank, kind == kVersusWon ? ratio : 0.0f};
}

std::uint32_t& LStageRecordHost_save::versusCounter(LVersusKind counter, bool win) {
    LGameData* d = data();
    // Wins take the even index and losses the odd one after it: a counter of value 2 uses 4 for a
    // win and 5 for a loss.
    const std::size_t n = std::size_t(counter) * 2 + (win ? 0 : 1);
    return d ? d->record.versusCounters[n] : unsavedCounter_;
}

std::uint32_t& LStageRecordHost_save::characterVersusCounter(int character, LVersusKind counter,
                                                             bool win) {
    LGameData* d = data();
    // A character without a save record gets the spare counter, just as when there is no data, so
    // its result is not recorded.
    SaveCharaRecord* chara = d ? getSaveCharaRecord(d->record, character) : nullptr;
    const std::size_t n = std::size_t(counter) * 2 + (win ? 0 : 1);
    return chara ? chara->versusCounters[n] : unsavedCounter_;
}

// The network exit goes on to the mode (the network entry, for a guest) and repeats the search.
void LStageRecordHost_save::setFollowUpMode(int mode) {
    if (LGameData* d = data()) d->play.net.searchAgain(mode);
}
