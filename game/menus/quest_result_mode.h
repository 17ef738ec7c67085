// Game mode 11, the quest result after a cleared quest: the items page (what was found, obtained
// or turned into gold, with the clear time and a new record), then the rewards page (the reward
// items, the gold, and the experience counted up with its level-ups; A counts the rest at once),
// the announcements of new characters and medals, and the credit to the chosen character and the
// gold. Status points waiting to be spent lead to the level-up screen, which saves; otherwise the
// mode saves and goes on to the mode after the quest. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "game/app/mode.h"
#include "game/menus/menu_mode_kit.h"
#include "game/menus/quest_result_pages.h"
#include "game/menus/quest_result_tally.h"
#include "game/menus/result_list_view.h"

class GameApp;

class LGameMode_questResult final : public LGameMode {
public:
    // The application is borrowed for the mode's life.
    explicit LGameMode_questResult(GameApp& app) : kit_(app) {}

    void start() override;
    int update() override;

    enum Page : int { kItemsPage = 0, kRewardsPage = 1 };

    int state() const { return state_; }
    int page() const { return page_; }
    const LQuestResultTally& tally() const { return tally_; }
    const LResultListView& list() const { return list_; }
    // The time lines of the items page ("Best Time", "Clear Time", "New Record!").
    const std::u16string& timeLines() const { return timeLines_; }
    bool levelUpSignShown() const { return levelUpFlash_; }
    // The pages as drawn; null before the start.
    const LQuestResultPages* pages() const { return pages_.get(); }

private:
    void showItemsPage();
    void showRewardsPage();
    void resumeMenuMusic();
    void itemsPageInput(const LMenuPortKeys& keys);
    void rewardsPageInput(const LMenuPortKeys& keys);
    void countExperience(const LMenuPortKeys& keys);
    void scrollList(const LMenuPortKeys& keys);
    bool announce();
    void creditAndGoOn();
    void upkeep();
    void upkeepRewardsPage();
    const std::vector<LResultEntry>& pageEntries() const;

    LMenuModeKit kit_;
    std::unique_ptr<LQuestResultPages> pages_;
    LQuestResultTally tally_;
    LResultListView list_;
    int state_ = 0;
    int wait_ = 0;
    int page_ = kItemsPage;
    bool levelUpFlash_ = false;
    int levelUpFlashTime_ = 0;
    std::u16string timeLines_;
};

// A time in steps at 60 per second as the result page shows it: minutes, seconds and the step
// within the second times 16 (at most 999).
std::u16string formatResultTime(std::u16string_view format, std::int32_t steps);
