/*
 * Runs the level-up as a state machine that goes from opening to spending, fading, storing, saving
 * and leaving. The step table serves states 0 and 200, and the switch handles 100, 201, 202, 210
 * and 211. The board holds the numbers and the screen shows them; drawScreen passes on just what
 * differs from the values drawn last. start must come before update, since it fills the board and
 * makes the screen.
 */
#include "game/menus/level_up_mode.h"

#include "game/app/game_app.h"
#include "game/menus/next_mode_after_quest.h"
#include "game/ui/dialog_launchers.h"

namespace level_up_mode {
// The screen opens at 0 and fades out at 200 before it stores the points.
constexpr std::array kLevelUpSteps{
    LMenuStep{.state = 0, .kind = LMenuStepKind::openMenu, .next = 100},
    LMenuStep{.state = 200, .kind = LMenuStepKind::fadeOut, .next = 201}};
}  // namespace level_up_mode

void LGameMode_levelUp::start() {
    state_ = 0;
    wait_ = 0;
    board_.start(kit_.data());
    screen_ = std::make_unique<LLevelUpScreen>();
    // The -1 marks make the first drawScreen draw everything, even a row or a point count of 0.
    drawnPoints_ = drawnCursor_ = -1;
    drawnValues_.fill(-1);
    drawScreen();
}

// What changed since the last step: the highlight, the points left and each changed row's value
// and bar (the value the screen opened with, then the points added).
void LGameMode_levelUp::drawScreen() {
    if (board_.cursor() != drawnCursor_) {
        drawnCursor_ = board_.cursor();
        screen_->drawCursor(drawnCursor_);
    }
    if (board_.points() != drawnPoints_) {
        drawnPoints_ = board_.points();
        screen_->setPoints(drawnPoints_);
    }
    for (int i = 0; i < kLevelUpRowCount; ++i) {
        const LLevelUpRow& row = board_.row(i);
        int& drawn = drawnValues_[std::size_t(i)];
        if (row.value == drawn) continue;
        drawn = row.value;
        // With the first three ends equal, the second and third bar pieces get no width, which
        // leaves the opening value and the points added.
        screen_->drawStatBar(i, row.startValue, row.startValue, row.startValue, row.value);
    }
}

void LGameMode_levelUp::onResult(std::int32_t choice) {
    // Another answer leaves the state at 100, so spending goes on.
    if (choice == 0) state_ = 200;
}

int LGameMode_levelUp::update() {
    if (spendWaitStep(wait_)) return 0;
    switch (state_) {
        case 100: {
            // This exit comes before the write-back, so points spent on the screen are not stored.
            if (finishRequested) return 1;
            const LMenuPortKeys keys = kit_.keys();
            if (keys.pressed & KEY_A) {
                kit_.sound(kSeDecide);
                screen_->pulseConfirmPrompt();
                if (board_.points() > 0) {
                    openChoiceDialog(
                        this,
                        kit_.text(u"ポイントの振り分けを終了します。\n使わなかったポイントは、\n"
                                  u"次のクエスト終了時に振り分けできます。",
                                  u"You have unspent stat points. If you\nexit now, you will be "
                                  u"able to assign\nthese points after the next quest."),
                        0, kit_.japanese() ? u"次へ進む" : u"Continue",
                        kit_.japanese() ? u"キャンセル" : u"Back");
                } else {
                    state_ = 200;
                }
            } else if (int sound =
                           board_.handleRowInput({keys.pressed, keys.repeated, keys.held})) {
                kit_.sound(sound);
            }
            break;
        }
        case 201:
            // The points go into the record once the fade is over, and before state 202 saves it.
            if (kit_.fading()) break;
            board_.writeBack(kit_.data());
            kit_.showSavingNotice();
            // Saving is left to the next update, so the notice is requested one update ahead of
            // it.
            state_ = 202;
            break;
        case 202:
            kit_.saveAndSayHow();
            state_ = 210;
            break;
        case 210:
            // The check at the top of update spends this wait, which holds state 211 back until it
            // has run out.
            wait_ = kit_.stopMusicForTitleReturn();
            state_ = 211;
            break;
        case 211:
            nextModeAfterQuest(kit_.app());
            return 1;
        default:
            runMenuStep(level_up_mode::kLevelUpSteps, kit_, state_);
    }
    drawScreen();
    return 0;
}
