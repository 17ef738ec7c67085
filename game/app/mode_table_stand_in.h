// Stands in for the modes until the menus are built: the game modes come from the mode table
// (createGameMode), and there is no pause menu, net-quit menu, retry menu or message dialog.
#pragma once

#include "game/app/mode_services.h"

class LModeTableStandIn : public LModeServices {
public:
    std::unique_ptr<LGameMode> createGameMode(int id) override;
    std::unique_ptr<LSubMode> createPauseMenu() override { return nullptr; }
    std::unique_ptr<LSubMode> createNetQuitMenu() override { return nullptr; }
    std::unique_ptr<LSubMode> createRetryMenu() override { return nullptr; }
    std::unique_ptr<LSubMode> createMessageDialog(std::u16string_view) override { return nullptr; }
};
