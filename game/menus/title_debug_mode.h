// Game mode 1, the title of development starts: it finishes every stacked sub-mode and itself
// and goes straight to the boot logo. Main thread only.
#pragma once

#include "game/app/mode.h"

class GameApp;

class LGameMode_title_debug final : public LGameMode {
public:
    // The application is borrowed for the mode's life.
    explicit LGameMode_title_debug(GameApp& app) : app_(app) {}

    int update() override;

private:
    GameApp& app_;
};
