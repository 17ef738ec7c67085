// LSubMode_pauseMenu: the pause menu of offline stage play ("Resume", "Restart", "Quit"). It
// pauses the music and the narration while it lives, confirms a restart or a quit in a dialog
// and then asks for the stage again or for the menus. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/anime/anime_sprite.h"
#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/ui/anime_layer.h"
#include "game/ui/fixed_text.h"

class LStageMenuHost;

struct PauseMenuEntry {
    const char16_t* japanese;
    const char16_t* english;
    std::int32_t action;  // 2 resume, 1 restart, 0 quit
    float x, y;           // screen-0 pixels
};

extern const std::array<PauseMenuEntry, 3> kPauseMenuFull;
extern const std::array<PauseMenuEntry, 2> kPauseMenuWithoutRestart;

class LSubMode_pauseMenu : public LSubMode, public LVoskDialogListener {
public:
    enum State : std::int32_t { Opening = 0, Choosing = 100, Confirming = 1000, Done = 100000 };
    enum Action : std::int32_t { Quit = 0, Restart = 1, Resume = 2 };

    // The host is borrowed for the menu's life.
    explicit LSubMode_pauseMenu(LStageMenuHost& host);
    ~LSubMode_pauseMenu() override;

    int update() override;
    void suspend() override;
    void resume() override;
    void onResult(std::int32_t choice) override;
    bool shouldClose(std::int32_t framesShown) override;

    State state() const { return state_; }
    std::span<const PauseMenuEntry> items() const { return items_; }
    std::int32_t cursor() const { return cursor_; }
    const RRef<LAnimeSprite>& veil() const { return veil_; }

private:
    void confirm(std::int32_t action);
    void moveCursor();
    void draw();

    LStageMenuHost& host_;
    State state_ = Opening;
    std::span<const PauseMenuEntry> items_;
    std::int32_t pendingAction_ = Quit;
    std::int32_t cursor_ = 0;
    std::int32_t drawnCursor_ = -1;
    RRef<LAnimeSprite> veil_;
    RRef<LAnimeSprite> title_;
    RRef<LAnimeLayer> cursorLayer_;
    LText1024 texts_;
};
