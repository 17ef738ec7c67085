/*
 * Runs a paged text list with a cursor, and two modes built on it: the language select and the
 * aging speed select. A mode's start() calls open(), and its update() calls runList(), which
 * handles the fade-in and the input and calls the mode's choose() or cancel(). These move state_
 * on to states that runList() does not know; it then clears handled, and the mode runs them
 * itself, ending with runLeave(). draw() comes last in an update and shows the cursor and top row
 * settled by then.
 */
#include "game/menus/debug_list_modes.h"

#include <algorithm>

#include "engine/core/input/input_manager.h"
#include "engine/graphics/screen.h"
#include "game/app/game_app.h"
#include "game/app/list_scroll_top.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_screen_kit.h"
#include "game/ui/layer_behavior.h"

namespace debug_list_modes {
constexpr int kModeBootLogo = 5;
constexpr std::int32_t kPriority = 3;
constexpr std::int32_t kFramePriority = 7;
constexpr std::uint16_t kEdgeSet = 0;
enum State : std::int32_t {
    kFadeIn = 0,
    kWaitFade = 1,
    kInput = 100,
    kSaveNotice = 200,
    kSaving = 210,
    kLeave = 1000,
    kWaitLeave = 1001,
    kLeft = 1002
};
}  // namespace debug_list_modes

const std::array<LAgingSpeedRow, 5> kAgingSpeedTable{
    {{u"x1", 1.0f}, {u"x4", 4.0f}, {u"x8", 8.0f}, {u"x16", 16.0f}, {u"x32", 32.0f}}};

// Covers a mode dropped without finish(); after finish() frame_ is null and there is nothing to
// remove.
LDebugListMode::~LDebugListMode() {
    if (frame_) removeLayerBehaviors(frame_.get());
}

GameApp& LDebugListMode::app() const {
    return modeApp(app_);
}

void LDebugListMode::open(std::int32_t cursor, std::int32_t count, std::u16string_view title) {
    using namespace debug_list_modes;
    state_ = kFadeIn;
    count_ = count;
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp must not get a
    // high bound below the low one.
    cursor_ = std::clamp(cursor, 0, std::max(0, count - 1));
    topRow_ = listScrollTop(kPageSize, count_, cursor_, cursor_, 0);
    // No row has the number -1, so the first draw() always differs from what was drawn and fills
    // the rows.
    drawnCursor_ = drawnTop_ = -1;
    title_ = makeRef<LTextLayer>(SCREEN_UI_WORLD0, kPriority, 1, 0, 0);
    title_->setText(title);
    title_->layOutIfDirty();
    // Cut to a whole number, so that each row starts a whole number of units below the one before.
    rowHeight_ = float(int(title_->lineHeight()));
    title_->setPosition(kListLeft, kListTop - 2 * rowHeight_, 0);
    frame_ = makeRef<LFrameLayer>(0, kFramePriority);
    frame_->clearPieces();
    frame_->setLeftEdge(kEdgeSet, 21);
    frame_->setRightEdge(kEdgeSet, 23);
    frame_->width = 280.0f;
    frame_->height = rowHeight_;
    frame_->setColor(236.0f / 255.0f, 215.0f / 255.0f, 158.0f / 255.0f, 1.0f);
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(frame_, 60, 1.0f, 0.2f));
    for (RRef<LTextLayer>& row : rows_)
        row = makeRef<LTextLayer>(SCREEN_UI_WORLD0, kPriority, 1, 0, 0);
    app().services().screens->fadeOut(kAllScreens, {0, 0, 0, 1}, 0);
}

// Returns 1 when the mode should end now. handled is false for states past kInput, and the calling
// mode must then run its own step for them.
int LDebugListMode::runList(bool& handled) {
    using namespace debug_list_modes;
    handled = true;
    LScreenEffects& screens = *app().services().screens;
    switch (state_) {
        case kFadeIn:
            screens.fadeIn(kAllScreens, kMenuFadeSteps);
            state_ = kWaitFade;
            return 0;
        case kWaitFade:
            if (!screens.isFading(kAllScreens)) state_ = kInput;
            return 0;
        case kInput:
            if (finishRequested) return 1;
            // The range test keeps choose() from being called on an empty list, where cursor_ is 0
            // but no row exists.
            if (menu_.pressed(KEY_A) && cursor_ >= 0 && cursor_ < count_) {
                menu_.playSoundEffect(kSeConfirm);
                choose();
                return 0;
            }
            if (menu_.pressed(KEY_B)) {
                // The request is made before cancel(), which may then change state_ to leave by
                // way of runLeave().
                app().requestGameMode(app().previousModeId(), 0);
                cancel();
                // Ends at once only if cancel() left the state at kInput and a finish has been
                // requested by now; otherwise the next update carries on from the new state.
                return finishRequested && state_ == kInput ? 1 : 0;
            }
            moveCursor();
            return 0;
        default:
            handled = false;
            return 0;
    }
}

// Takes at least three calls: one to leave kLeave, one or more in kWaitLeave until no fade is
// running, and one to request nextMode and return 1.
int LDebugListMode::runLeave(int nextMode) {
    using namespace debug_list_modes;
    switch (state_) {
        case kLeave:
            state_ = kWaitLeave;
            return 0;
        case kWaitLeave:
            if (!app().services().screens->isFading(kAllScreens)) state_ = kLeft;
            return 0;
        case kLeft:
            app().requestGameMode(nextMode, 0);
            return 1;
        default:
            return 0;
    }
}

void LDebugListMode::moveCursor() {
    const std::int32_t old = cursor_, last = count_ - 1;
    // A held key stops at the end of the list; only a fresh press wraps. With 5 rows and the
    // cursor on 0, a new press of UP goes to 4, while a held UP stays on 0.
    if (inputRepeatedFast(KEY_UP) && (old != 0 || menu_.pressed(KEY_UP)))
        cursor_ = cursor_ == -1 ? 0 : (cursor_ - 1 < 0 ? last : cursor_ - 1);
    if (inputRepeatedFast(KEY_DOWN) && (cursor_ != last || menu_.pressed(KEY_DOWN)))
        cursor_ = cursor_ == -1 ? 0 : (cursor_ + 1 >= count_ ? 0 : cursor_ + 1);
    // Page moves stop at the ends instead of wrapping: from row 3, LEFT gives 0 if a page is
    // longer than 3 rows.
    if (menu_.repeated(KEY_LEFT)) cursor_ = std::clamp(cursor_ - kPageSize, 0, std::max(0, last));
    if (menu_.repeated(KEY_RIGHT)) cursor_ = std::clamp(cursor_ + kPageSize, 0, std::max(0, last));
    if (count_ != 0 && old != -1 && cursor_ != old) menu_.playSoundEffect(kSeCursor);
    // With no rows last is -1, and wrapping could leave the cursor there; this brings it back to
    // 0.
    cursor_ = std::clamp(cursor_, 0, std::max(0, last));
    topRow_ = listScrollTop(kPageSize, count_, old, cursor_, topRow_);
}

void LDebugListMode::draw() {
    // Rows are laid out again only after a move. The frame_ test also makes the call do nothing
    // after finish().
    if (!frame_ || (cursor_ == drawnCursor_ && topRow_ == drawnTop_)) return;
    drawnCursor_ = cursor_;
    drawnTop_ = topRow_;
    frame_->setVisible(false);
    for (int i = 0; i < kPageSize; ++i) {
        LTextLayer& text = *rows_[std::size_t(i)];
        // Cleared before the count test, so that lines past the end of a short list do not keep
        // old text.
        text.setText(u"");
        const std::int32_t row = topRow_ + i;
        if (row >= count_) continue;
        const float y = kListTop + float(i) * rowHeight_;
        text.setPosition(kListLeft + 20, y - 1, 0);
        text.setColor(1, 1, 1, 1);
        text.setText(rowText(row));
        if (row != cursor_) continue;
        // Half the width and height are added because the frame is placed by its centre: 280 wide,
        // it starts 10 right of kListLeft and its centre is at kListLeft + 150.
        frame_->setPosition(kListLeft + 10 + frame_->width / 2, y + frame_->height / 2, 0);
        frame_->setVisible(true);
    }
}

void LDebugListMode::finish() {
    if (frame_) removeLayerBehaviors(frame_.get());
    frame_ = nullptr;
    title_ = nullptr;
    for (RRef<LTextLayer>& row : rows_) row = nullptr;
}

void LDebugListMode::suspend() {
    if (frame_) frame_->setVisible(false);
}

void LDebugListMode::resume() {
    if (frame_) frame_->setVisible(true);
}

void LGameMode_debug_languageSelect::start() {
    const bool jp = app().language() == GameApp::kLanguageJapanese;
    open(jp ? 1 : 0, 2, jp ? u"表示言語の変更" : u"Language Select");
}

std::u16string_view LGameMode_debug_languageSelect::rowText(std::int32_t row) const {
    return row == 0 ? u"English" : u"Japanese (日本語)";
}

// The language changes here in the running application; the save follows two states later, in
// update().
void LGameMode_debug_languageSelect::choose() {
    using namespace debug_list_modes;
    const int language = cursor_ == 1 ? GameApp::kLanguageJapanese : GameApp::kLanguageEnglish;
    if (app().language() != language) app().setLanguage(language);
    state_ = kSaveNotice;
}

void LGameMode_debug_languageSelect::cancel() {
    using namespace debug_list_modes;
    state_ = kLeave;
}

int LGameMode_debug_languageSelect::update() {
    using namespace debug_list_modes;
    bool handled = false;
    const int done = runList(handled);
    if (!handled) {
        GameApp& a = app();
        // Read again on every call, so after choose() the notice and the result are asked for in
        // the language just picked.
        const bool jp = a.language() == GameApp::kLanguageJapanese;
        switch (state_) {
            case kSaveNotice:
                showSavingNotice(a, jp);
                state_ = kSaving;
                // Saving waits for the next update, so the notice is put up one step ahead of it.
                break;
            case kSaving:
                showSaveResult(a, jp, a.services().save->saveGameData());
                state_ = kLeave;
                break;
            default:
                // Serves both ways out, after a save and after cancel(); each leads back to the
                // previous mode.
                if (runLeave(a.previousModeId())) return 1;
                break;
        }
    }
    if (done) return 1;
    draw();
    return 0;
}

void LGameMode_debug_agingSpeedSelect::start() {
    const bool jp = app().language() == GameApp::kLanguageJapanese;
    open(0, std::int32_t(kAgingSpeedTable.size()),
         jp ? u"エージング速度の選択" : u"Aging Speed Select");
}

std::u16string_view LGameMode_debug_agingSpeedSelect::rowText(std::int32_t row) const {
    return kAgingSpeedTable[std::size_t(row)].text;
}

void LGameMode_debug_agingSpeedSelect::choose() {
    using namespace debug_list_modes;
    state_ = kLeave;
}

// The previous mode was asked for; the list ends at once.
void LGameMode_debug_agingSpeedSelect::cancel() {}

int LGameMode_debug_agingSpeedSelect::update() {
    using namespace debug_list_modes;
    bool handled = false;
    const int done = runList(handled);
    if (done) return 1;
    // Catches a finish requested during the fade-in: the step that enters kInput ends the mode
    // without waiting for another update.
    if (state_ == kInput && finishRequested) return 1;
    if (!handled && runLeave(kModeBootLogo)) return 1;
    draw();
    return 0;
}
