// Game mode 9, the quest select: the quests the play type offers (buildQuestList), each with its
// name, whether it is new or cleared, its best time and who set it, and under the list the
// description and difficulty of the quest at the cursor. A listed quest that is not open shows
// "???" and refuses A; the random entry (where offered) plays the quest drawn when the list was
// built. The cursor starts on the quest played or opened last (the new-quest list, whose slot 7
// holds the quest chosen last). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/memory/ref_counted.h"

#include "game/app/mode.h"
#include "game/menus/quest_list_screen.h"

class GameApp;
class LAnimeLayer;
class LMenuContext;
struct LGameData;

// What a play type lists and where it leads.
struct QuestSelectRule {
    int kindA, kindB;
    bool unopenedListed;
    bool randomEntry;
    int backMode, nextMode;
};
QuestSelectRule questSelectRule(int playType);

// "%2dm %02d.%03ds" (or the Japanese form) of a time in fixed steps: minutes, seconds, and the
// steps past the second times 16, at most 999.
std::u16string formatQuestTime(std::uint32_t steps, bool japanese);

class LGameMode_selectQuest final : public LGameMode {
public:
    enum State : int {
        kBegin = 0,
        kFadedIn = 1,
        kList = 100,
        kChosen = 1000,
        kChosenWait = 1001,
        kChosenLeave = 1002,
        kBack = 2000,
        kBackWait = 2001,
        kBackLeave = 2002,
    };

    // The application and the menu keys are borrowed for the mode's life.
    LGameMode_selectQuest(GameApp& app, LMenuContext& menu);
    ~LGameMode_selectQuest() override;

    void start() override;
    void suspend() override { screen_.setCursorVisible(false); }
    void resume() override { screen_.setCursorVisible(true); }
    int update() override;

    int state() const { return state_; }
    int cursor() const { return cursor_; }
    int rowCount() const { return rowCount_; }
    const LQuestListScreen& screen() const { return screen_; }
    // The texts as drawn: every visible row's name, the times, the description window.
    const std::u16string& drawnNames() const { return names_; }
    const std::u16string& drawnTimes() const { return times_; }
    const std::u16string& drawnDescription() const { return description_; }
    // The difficulty line: the label, then gold and white stars.
    const std::u16string& drawnDifficulty() const { return difficultyText_; }

private:
    LGameData& data() const;
    bool japanese() const;
    int stageAt(int entry) const;
    bool randomRow(int entry) const { return random_ && entry == 0; }
    void listStep();
    void redraw();
    void drawRow(int r, int entry);
    void describe(int entry);

    GameApp& app_;
    LMenuContext& menu_;
    int state_ = kBegin;
    int delay_ = 0;
    int backMode_ = 0, nextMode_ = 0;
    bool random_ = false;
    int cursor_ = 0;
    int drawnCursor_ = -1;
    int rowCount_ = 0;
    int firstRow_ = 0;
    LQuestListScreen screen_;
    std::array<RRef<LAnimeLayer>, kListVisibleRows> faces_, marks_;
    LText64 difficulty_;
    std::u16string names_, times_, description_, difficultyText_;
};
