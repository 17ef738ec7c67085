// Game mode 12, the level-up: the chosen character's status points are spent over its six stats
// (held left or right moves several points per repeat after a while) and can be taken back down
// to the values the screen opened with. A leaves, asking first when points are left ("Continue"
// leaves, "Back" stays); the stats and the points left are written into the character's record,
// the save data is saved and the mode after the quest follows. There is no cancel. Main thread
// only.
#pragma once

#include <array>
#include <memory>

#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/menus/level_up_board.h"
#include "game/menus/level_up_screen.h"
#include "game/menus/menu_mode_kit.h"

class GameApp;

class LGameMode_levelUp final : public LGameMode, public LVoskDialogListener {
public:
    // The application is borrowed for the mode's life.
    explicit LGameMode_levelUp(GameApp& app) : kit_(app) {}

    void start() override;
    int update() override;
    void onResult(std::int32_t choice) override;

    int state() const { return state_; }
    const LLevelUpBoard& board() const { return board_; }
    // The screen as drawn; null before the start.
    const LLevelUpScreen* screen() const { return screen_.get(); }

private:
    void drawScreen();

    LMenuModeKit kit_;
    LLevelUpBoard board_;
    std::unique_ptr<LLevelUpScreen> screen_;
    int drawnPoints_ = -1;
    int drawnCursor_ = -1;
    std::array<int, kLevelUpRowCount> drawnValues_{};
    int state_ = 0;
    int wait_ = 0;
};
