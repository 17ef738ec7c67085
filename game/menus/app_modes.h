// The application's modes: the game modes by id and the menus stacked over quest play. The first
// mode, the boot logo, the opening movie, the titles, the play-mode select, the quest select,
// the character select, the equipment, the quest result and the level-up are the menus' own; the
// online modes come from the maker the online modes' wiring registers (online_modes); the stage
// mode comes from the stage room's modes; the options, settings, shop, debug-list and test modes
// are the option flow's (option_flow_modes.h) over the live settings; every other game mode runs
// as its record (game_mode_records.h). The pause, online quit and retry menus answer to the menu
// host; the message dialog is the application's message window. Borrows the application, the
// stage room's modes, the host and the live settings for its life. Main thread only.
//
//   LAppModes modes(app, stageModes, menuHost, liveSettings);
//   app.setServices(LAppServices{.modes = &modes});
#pragma once

#include "game/app/mode_services.h"

class GameApp;
class LStageMenuHost;
class LLiveSettings;

class LAppModes final : public LModeServices {
public:
    LAppModes(GameApp& app, LGameModeMaker& stageModes, LStageMenuHost& host,
              LLiveSettings& settings)
        : app_(app), stageModes_(stageModes), host_(host), settings_(settings) {}

    // The maker of the online modes (null: they run as their records); borrowed.
    void setOnlineModes(LGameModeMaker* maker) { onlineModes_ = maker; }

    std::unique_ptr<LGameMode> createGameMode(int id) override;
    std::unique_ptr<LSubMode> createPauseMenu() override;
    std::unique_ptr<LSubMode> createNetQuitMenu() override;
    std::unique_ptr<LSubMode> createRetryMenu() override;
    // Frame style 0, closed by A or B.
    std::unique_ptr<LSubMode> createMessageDialog(std::u16string_view text) override;
    void freeOptionCopy() override;

private:
    GameApp& app_;
    LGameModeMaker& stageModes_;
    LStageMenuHost& host_;
    LLiveSettings& settings_;
    LGameModeMaker* onlineModes_ = nullptr;
};
