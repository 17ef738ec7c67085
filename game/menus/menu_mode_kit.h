// What the quest flow's menu modes share: port 0's keys of the step, the menu music and fades,
// the sound effects by name, the language's text, the save data, the saving with its notice and
// its message, and the music stop before the mode after a quest. Each call reaches the application
// the mode borrows. Main thread only.
//
//   LMenuModeKit kit(app_);
//   if (kit.keys().pressed & KEY_A) kit.sound(kSeDecide);
#pragma once

#include <cstdint>
#include <span>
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

// Spends a step of a wait an earlier step set: true while the wait lasts (the screen's step does
// nothing else then).
inline bool spendWaitStep(int& steps) {
    if (steps <= 0) return false;
    --steps;
    return true;
}

// The steps a menu screen shares with the others on its way in and out, as rows of a table its
// update runs for the states the screen's own cases leave alone: each row names the state it
// stands for, what the step does there and the state it moves on to. A screen keeps its own state
// numbers (the tests and the helpers read them); only the rows' work is written once.
//
//   constexpr std::array kSteps{
//       LMenuStep{.state = kFadeIn, .kind = LMenuStepKind::openMenu, .next = kOpened},
//       LMenuStep{.state = kLeave, .kind = LMenuStepKind::afterFade, .next = kLeft},
//       LMenuStep{.state = kLeft, .kind = LMenuStepKind::askMode, .mode = kModeTitle}};
//   switch (state_) {
//       case kInput: handleInput(); break;
//       default:
//           if (runMenuStep(kSteps, kit, state_)) return 1;
//   }
enum class LMenuStepKind : std::uint8_t {
    openMenu,   // the music `bgm` unless it plays and every screen faded in, then `next`
    fadeIn,     // every screen faded in (the music left as it is), then `next`
    pass,       // nothing, then `next` (the step after shows the screen as it stands)
    afterFade,  // `next` once no screen fades any more, else the state stays
    fadeOut,    // every screen faded to black over kMenuFadeSteps, then `next`
    askMode,    // mode `mode` asked for with stage 0, and the mode ends
};

struct LMenuStep {
    int state = 0;
    LMenuStepKind kind = LMenuStepKind::pass;
    int next = 0;
    int mode = 0;
    int bgm = kBgmUi;
};

// Runs the row for `state`, if there is one (else nothing); true when the row ended the mode.
bool runMenuStep(std::span<const LMenuStep> steps, const LMenuModeKit& kit, int& state);
template <class State>
bool runMenuStep(std::span<const LMenuStep> steps, const LMenuModeKit& kit, State& state) {
    int value = static_cast<int>(state);
    const bool ended = runMenuStep(steps, kit, value);
    state = static_cast<State>(value);
    return ended;
}

// The notice "Saving data... " in the blue style.
void showSavingNotice(GameApp& app, bool japanese);
// Hides the notice and opens the result of a save: a failure stays until closed, a success closes
// after 60 steps.
void showSaveResult(GameApp& app, bool japanese, int result);
