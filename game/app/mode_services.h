// The modes: the game modes by id and the sub-modes other parts of the game open. One
// implementation is installed at set-up (the menus' LAppModes). Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "game/app/mode.h"

// What makes game modes by id; the stage room makes its own modes through one.
class LGameModeMaker {
public:
    virtual ~LGameModeMaker() = default;
    // The game mode of the id, or null.
    virtual std::unique_ptr<LGameMode> createGameMode(int id) = 0;
};

class LModeServices : public LGameModeMaker {
public:
    virtual std::unique_ptr<LSubMode> createPauseMenu() = 0;
    virtual std::unique_ptr<LSubMode> createNetQuitMenu() = 0;
    // The "Try again?" prompt after a lost quest.
    virtual std::unique_ptr<LSubMode> createRetryMenu() = 0;
    // The plain in-game message dialog with that text.
    virtual std::unique_ptr<LSubMode> createMessageDialog(std::u16string_view text) = 0;
    // Frees the copy of the save record the options keep for comparison (they keep it through a
    // visit to the character reset). The application's tear-down calls it after the modes
    // finish, wherever it stopped.
    virtual void freeOptionCopy() = 0;
};
