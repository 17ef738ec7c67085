/*
 * Runs the quest result as a state machine, with one state handled per update(). States 100 and
 * 101 are the items page, 200 and 201 the rewards page, 500 the announcements, 1000 the fade, and
 * 1001 to 1011 the credit, the save and the way out. The tally holds the numbers, the list view
 * the scroll position and the pages the layers; upkeep() brings the pages in line with the other
 * two at the end of an update. Level, experience and gold reach the save record only in state
 * 1001, while items are obtained in start().
 */
#include "game/menus/quest_result_mode.h"

#include <algorithm>

#include "engine/core/text/string_format.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/menus/mode_helper_host.h"
#include "game/menus/mode_helpers.h"
#include "game/menus/next_mode_after_quest.h"
#include "game/objects/chara_type_param.h"
#include "game/save/achievements.h"
#include "game/save/progress.h"
#include "game/ui/dialog_launchers.h"

namespace quest_result_mode {

constexpr int kLevelUpMode = 12;
constexpr int kLevelUpSignSteps = 60;
constexpr int kEveryCharaMedal = 28;
constexpr int kEveryCharaAchievement = 12;
constexpr int kFirstVersusOnly = 1, kLastVersusOnly = 61;
// Ids that the second pass of announce() skips; their new flags stay set.
constexpr std::array<int, 9> kNeverAnnounced = {13, 16, 18, 27, 30, 54, 56, 57, 59};

const char16_t* shortName(int chara, bool japanese) {
    // An absent name becomes an empty string, so the %ls in the dialogs never receives a null
    // pointer.
    const char16_t* name = charaTypeParam(chara).shortName[japanese ? 0 : 1];
    return name ? name : u"";
}

// The screen opens at 0 and fades out at 1000 before it credits the quest.
constexpr std::array kResultSteps{
    LMenuStep{.state = 0, .kind = LMenuStepKind::openMenu, .next = 1},
    LMenuStep{.state = 1000, .kind = LMenuStepKind::fadeOut, .next = 1001}};
}  // namespace quest_result_mode

std::u16string formatResultTime(std::u16string_view format, std::int32_t steps) {
    // Negative times count as 0. For example, 3725 steps give 1 minute, 62 % 60 = 2 seconds and 5
    // * 16 = 80, shown as 1, 02 and 080.
    const std::int32_t t = std::max(0, steps);
    return formatWString(format, t / 3600, (t / 60) % 60, std::min(999, (t % 60) * 16));
}

void LGameMode_questResult::start() {
    state_ = 0;
    wait_ = 0;
    levelUpFlash_ = false;
    levelUpFlashTime_ = 0;
    // The tally and the pages must both exist before showItemsPage(), which reads the found
    // entries and draws on the pages.
    tally_.start(kit_.data());
    pages_ = std::make_unique<LQuestResultPages>();
    showItemsPage();
}

void LGameMode_questResult::showItemsPage() {
    page_ = kItemsPage;
    list_.reset(tally_.foundEntries().size());
    timeLines_.clear();
    LResultTimeLines times;
    const PlayState& play = kit_.data().play;
    // A clear time of 0 means there is none: times stays empty and the page shows no time lines.
    if (play.clearTime != 0) {
        if (play.previousBestTime != 0)
            times.best = formatResultTime(
                kit_.text(u"BEST TIME  %2d分%02d秒%03d", u"Best Time:  %2dm %02d.%03ds"),
                play.previousBestTime);
        times.clear = formatResultTime(
            kit_.text(u"CLEAR TIME  %2d分%02d秒%03d", u"Clear Time:  %2dm %02d.%03ds"),
            play.clearTime);
        // A first clear, with no earlier best, counts as a record; equalling the old best does
        // not.
        times.newRecord = play.previousBestTime == 0 || play.clearTime < play.previousBestTime;
        // A plain text copy for timeLines(); the page draws from times instead.
        timeLines_ = times.best.empty() ? times.clear : times.best + u"\n" + times.clear;
        if (times.newRecord)
            timeLines_ += u" " + std::u16string(kit_.text(u"記録更新！", u"New Record!"));
    }
    pages_->showItemsPage(tally_.foundEntries().size(), times, kit_.japanese());
}

void LGameMode_questResult::showRewardsPage() {
    page_ = kRewardsPage;
    list_.reset(tally_.rewardEntries().size());
    timeLines_.clear();
    // Added in 64 bits, so two large amounts cannot overflow before the cap is applied.
    const std::int64_t found = std::int64_t(tally_.foundGold()) + tally_.rewardGold();
    pages_->showRewardsPage(std::int32_t(std::min<std::int64_t>(found, kAmountCap)),
                            tally_.completionGold(), tally_.level(), kit_.japanese());
}

const std::vector<LResultEntry>& LGameMode_questResult::pageEntries() const {
    return page_ == kItemsPage ? tally_.foundEntries() : tally_.rewardEntries();
}

void LGameMode_questResult::scrollList(const LMenuPortKeys& keys) {
    if (list_.scroll(keys.repeated)) kit_.sound(kSeCursor);
}

void LGameMode_questResult::countExperience(const LMenuPortKeys& keys) {
    const bool skip = (keys.pressed & KEY_A) != 0;
    if (skip) kit_.sound(kSeDecide);
    const LQuestResultTally::Step step = tally_.countExperience(skip);
    LGameSound& music = *kit_.app().services().sound;
    if (step.levelUps > 0) pages_->setLevel(tally_.level());
    // The first level-up replaces the menu music with the jingle; one that comes while other music
    // is current gets the item sound, so the jingle is not restarted. Each one also starts the
    // sign's 60 steps over.
    for (int i = 0; i < step.levelUps; ++i) {
        levelUpFlash_ = true;
        levelUpFlashTime_ = 0;
        if (music.currentBgmId() == kBgmUi)
            music.playBgm(kBgmLevelUp);
        else
            kit_.sound(kSeGetItem);
    }
}

// Once the level-up jingle has ended, the menu music plays again.
void LGameMode_questResult::resumeMenuMusic() {
    LGameSound& music = *kit_.app().services().sound;
    // Both tests are needed: the id alone would cut off a jingle that is still playing.
    if (music.currentBgmId() != kBgmUi && !music.isBgmPlaying()) music.playBgm(kBgmUi);
}

void LGameMode_questResult::itemsPageInput(const LMenuPortKeys& keys) {
    if (keys.pressed & KEY_A) {
        kit_.sound(kSeDecide);
        pages_->pulseNextPrompt();
        // The rewards page is built by state 200 in the next update, not here.
        state_ = 200;
    } else {
        scrollList(keys);
    }
}

// The count-up runs first (A counts the rest); then A takes the rewards and B goes back.
void LGameMode_questResult::rewardsPageInput(const LMenuPortKeys& keys) {
    // While counting, B does nothing and A only skips. The tally reports the end one call after
    // the last experience is counted, so the press that skips cannot also take the rewards.
    if (tally_.counting()) {
        countExperience(keys);
        scrollList(keys);
    } else if (keys.pressed & KEY_A) {
        kit_.sound(kSeDecide);
        pages_->pulseNextPrompt();
        state_ = 500;
    } else if (keys.pressed & KEY_B) {
        kit_.sound(kSeCancel);
        state_ = 100;
    } else {
        scrollList(keys);
    }
}

int LGameMode_questResult::update() {
    using namespace quest_result_mode;
    // While a wait runs, neither the state nor upkeep() advances.
    if (spendWaitStep(wait_)) return 0;
    const LMenuPortKeys keys = kit_.keys();
    switch (state_) {
        // The opening step lands here, and the page decides which input state follows.
        case 1:
            state_ = page_ == kRewardsPage ? 201 : 101;
            break;
        // Reached with B from the rewards page. Only the page is rebuilt; the tally is not started
        // again, so no item is obtained or turned into gold twice.
        case 100:
            showItemsPage();
            state_ = 101;
            break;
        case 101:
            // Leaves before the credit, so the tally's level, experience and gold are not written.
            if (finishRequested) return 1;
            resumeMenuMusic();
            itemsPageInput(keys);
            break;
        case 200:
            showRewardsPage();
            state_ = 201;
            break;
        case 201:
            if (finishRequested) return 1;
            resumeMenuMusic();
            rewardsPageInput(keys);
            break;
        case 500:
            // The state stays 500 while something was announced, so each update opens the next
            // dialog until none is left.
            if (announce()) return 0;
            state_ = 1000;
            break;
        case 1001:
            // The credit waits until the screen has faded out.
            if (kit_.fading()) break;
            // credit() adds the gold to the record on every call, so this state must run it only
            // once; both ways out leave the state.
            if (tally_.credit(kit_.data())) {
                kit_.requestMode(kLevelUpMode, 0);
                return 1;
            }
            kit_.showSavingNotice();
            state_ = 1002;
            break;
        case 1002:
            kit_.saveAndSayHow();
            state_ = 1010;
            break;
        case 1010:
            // The returned wait is spent at the top of update() before state 1011 chooses the next
            // mode.
            wait_ = kit_.stopMusicForTitleReturn();
            state_ = 1011;
            break;
        case 1011:
            nextModeAfterQuest(kit_.app());
            return 1;
        default:
            // States 0 and 1000 come from the step table, which leads them on to 1 and 1001.
            runMenuStep(kResultSteps, kit_, state_);
    }
    upkeep();
    return 0;
}

// One announcement per call, each a dialog over the screen; false once there is none left.
bool LGameMode_questResult::announce() {
    using namespace quest_result_mode;
    LGameData& data = kit_.data();
    SaveRecord& record = data.record;
    const bool jp = kit_.japanese();
    for (int chara = 1; chara <= 8; ++chara) {
        if (!record.charasNew.test(chara)) continue;
        kit_.sound(kSeGetItem);
        openChoiceDialogf(kit_.text(u"新しいキャラクター\n「%ls」が\n選べるようになりました！",
                                    u"New character unlocked:\n%ls"),
                          shortName(chara, jp));
        // Clearing the flag lets the next call move on; otherwise the same dialog would open again
        // on every update.
        record.charasNew.set(chara, false);
        return true;
    }
    // Flags 1 to 8 are already clear by now, because the loop above returns as long as one is set.
    for (int chara = kFirstVersusOnly; chara <= kLastVersusOnly; ++chara) {
        if (std::find(kNeverAnnounced.begin(), kNeverAnnounced.end(), chara) !=
                kNeverAnnounced.end() ||
            !record.charasNew.test(chara))
            continue;
        kit_.sound(kSeGetItem);
        openChoiceDialogf(
            kit_.text(u"対戦モードでキャラクター\n「%ls」が\n選べるようになりました！",
                      u"New character unlocked:\n%ls\n(Versus Mode)"),
            shortName(chara, jp));
        record.charasNew.set(chara, false);
        return true;
    }
    // This medal's flag unlocks an achievement without a dialog, and is cleared even when there is
    // no achievements object.
    if (isMedalFlagNew(data, kEveryCharaMedal)) {
        if (data.achievements) data.achievements->unlock(kEveryCharaAchievement);
        clearMedalFlagNew(data, kEveryCharaMedal);
    }
    LModeHelperHost* host = modeHelperHost();
    // Without a host no medal is shown and the announcements end.
    return host && showMedalUnlock(*host);
}

void LGameMode_questResult::upkeep() {
    pages_->showArrows(list_.upArrow(), list_.downArrow());
    if (page_ == kItemsPage) {
        pages_->showPrompts(true, false);
        pages_->showLevelUpSign(false);
    } else {
        upkeepRewardsPage();
    }
    if (list_.takeRedraw()) pages_->drawRows(pageEntries(), list_.top(), kit_.japanese());
}

// The prompts once the count-up is done, the bars, and the level-up sign rising and fading over
// the 60 steps after the last level-up.
void LGameMode_questResult::upkeepRewardsPage() {
    using namespace quest_result_mode;
    const bool done = !tally_.counting();
    pages_->showPrompts(done, done);
    pages_->setBars(levelExpProgress(tally_.level(), std::int32_t(tally_.experience())),
                    tally_.startProgress());
    // The time is raised before the test, so the sign is first drawn at 59/60, last at 1/60, and
    // hidden on the 60th step.
    if (levelUpFlash_ && ++levelUpFlashTime_ >= kLevelUpSignSteps) levelUpFlash_ = false;
    if (!levelUpFlash_) {
        pages_->showLevelUpSign(false);
        return;
    }
    pages_->showLevelUpSign(
        true, float(kLevelUpSignSteps - levelUpFlashTime_) / float(kLevelUpSignSteps));
}
