// What the quest flow's menu modes share: port 0's keys of the step, the menu music and fades,
// the sound effects by name, the language's text, the save data, the saving with its notice and
// its message, and the music stop before the mode after a quest. Each call reaches the application
// the mode borrows. Main thread only.
//
//   LMenuModeKit kit(app_);
//   if (kit.keys().pressed & KEY_A) kit.sound(kSeDecide);
#pragma once

#include <string_view>

#include "engine/core/input/key_bits.h"
#include "game/save/game_data.h"

class GameApp;

inline constexpr int kBgmUi = 19;
inline constexpr int kBgmLevelUp = 31;
inline constexpr int kSeCursor = 1;
inline constexpr int kSeDecide = 2;
inline constexpr int kSeCancel = 3;
inline constexpr int kSeError = 4;
inline constexpr int kSeGetItem = 10;
inline constexpr int kMenuFadeSteps = 30;
inline constexpr int kSavedMessageSteps = 60;

// Port 0's keys of the step.
struct LMenuPortKeys {
    KeyBits pressed = 0;   // newly pressed
    KeyBits repeated = 0;  // pressed or repeating
    KeyBits held = 0;      // down
};

class LMenuModeKit {
public:
    explicit LMenuModeKit(GameApp& app) : app_(app) {}

    GameApp& app() const { return app_; }
    LGameData& data() const;
    bool japanese() const;
    std::u16string_view text(std::u16string_view japanese, std::u16string_view english) const {
        return this->japanese() ? japanese : english;
    }
    LMenuPortKeys keys() const;

    void sound(int id) const;
    // The music (the menu's unless told) unless it plays, and every screen faded in.
    void startMenuMusicAndFadeIn(int bgm = kBgmUi) const;
    void fadeToBlack(int steps) const;
    bool fading() const;
    bool subModeOpen() const;
    void requestMode(int id, int stage) const;

    // "Saving data... " while the save runs, then its message (the success closes by itself);
    // the game goes on either way. Split in two so that the notice shows for a step first.
    void showSavingNotice() const;
    void saveAndSayHow() const;
    // Before the mode after a quest: on the way back to the title the music fades out and the
    // steps to wait first are returned, else 0.
    int stopMusicForTitleReturn() const;

private:
    GameApp& app_;
};

// The notice "Saving data... " in the blue style.
void showSavingNotice(GameApp& app, bool japanese);
// Hides the notice and opens the result of a save: a failure stays until closed, a success closes
// after 60 steps.
void showSaveResult(GameApp& app, bool japanese, int result);
