// Stands in for the online game modes not built yet (18 to 22):
// instead of a black screen it says on screen which mode the game reached and that it is not
// built yet, and B returns to the title. Main thread only.
#pragma once

#include "game/app/mode.h"
#include "game/ui/fixed_text.h"

class GameApp;
class LMenuContext;

class LGameMode_onlineNotBuilt final : public LGameMode {
public:
    // The application and the menu keys are borrowed for the mode's life.
    LGameMode_onlineNotBuilt(GameApp& app, LMenuContext& menu, int id)
        : app_(app), menu_(menu), id_(id) {}

    void start() override;
    int update() override;

    int id() const { return id_; }
    const std::u16string& shownText() const { return shown_; }

    // Whether the id is one of the online modes this stands in for.
    static bool standsInFor(int id) { return id >= 18 && id <= 22; }

private:
    GameApp& app_;
    LMenuContext& menu_;
    int id_;
    std::u16string shown_;
    LText256 text_;
};
