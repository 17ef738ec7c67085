/*
 * Runs the pause menu as a small state machine: update() opens it, moves the cursor, and hands a
 * restart or quit to confirm(), which opens a dialog. The answer arrives in onResult(), which
 * either returns to the list or requests the next mode, discards the quest run and ends the menu.
 * An update() result of 1 means the menu is finished. Sound is paused in the constructor and
 * resumed in the destructor, so the object's life sets the length of the pause.
 */
#include "game/menus/pause_menu.h"

#include "game/menus/menu_screen_kit.h"
#include "game/menus/stage_menu_host.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/screen_veil.h"

namespace pause_menu {
constexpr int kConfirmSkin = 29;
constexpr std::int32_t kPriority = 2;
constexpr std::uint16_t kTitleSet = 44, kTitleIndex = 4;
constexpr std::uint16_t kCursorSet = 32, kCursorIndex = 1;
constexpr int kModeCharaSelect = 10, kModeQuestSelect = 9;
constexpr int kSeOpen = 5;

constexpr std::u16string_view kRestartJp = u"このクエストを最初からやりなおしますか？";
constexpr std::u16string_view kQuitJp = u"このクエストを終了してよろしいですか？";
constexpr std::u16string_view kYesNoJp[] = {u"は　い", u"いいえ"};
constexpr std::u16string_view kYesNoEn[] = {u"Yes", u"No"};
}  // namespace pause_menu

// The array order is the cursor order. Resume comes first in both lists, so the starting cursor 0
// rests on the entry that changes nothing.
const std::array<PauseMenuEntry, 3> kPauseMenuFull{{
    {u"ゲームにもどる", u"Resume", LSubMode_pauseMenu::Resume, 160, 145},
    {u"リトライする", u"Restart", LSubMode_pauseMenu::Restart, 160, 162},
    {u"クエストを終了する", u"Quit", LSubMode_pauseMenu::Quit, 160, 179},
}};
const std::array<PauseMenuEntry, 2> kPauseMenuWithoutRestart{{
    {u"ゲームにもどる", u"Resume", LSubMode_pauseMenu::Resume, 160, 148},
    {u"クエストを終了する", u"Quit", LSubMode_pauseMenu::Quit, 160, 167},
}};

LSubMode_pauseMenu::LSubMode_pauseMenu(LStageMenuHost& host) : host_(host) {
    using namespace pause_menu;
    // items_ is a view of one of the constant tables, so nothing is copied and the item count
    // follows the list chosen.
    if (host_.pauseState() != 0)
        items_ = kPauseMenuWithoutRestart;
    else
        items_ = kPauseMenuFull;
    // Effects and voices are stopped for good, while music and narration are only paused, to be
    // resumed by the destructor.
    if (host_.connectMode() == 0 && host_.offlinePlay()) {
        host_.stopAllSoundEffects();
        host_.stopAllCharacterVoices();
        host_.pauseMusic();
        host_.pauseNarration();
    }
    veil_ = makeScreenVeil(0, kPriority, 64.0f / 255.0f);
    title_ = makeFrameSprite(kTitleSet, kTitleIndex, kPriority);
    cursorLayer_ = makeRef<LAnimeLayer>(0, kPriority);
    cursorLayer_->sprite()->animeId = kCursorSet;
    cursorLayer_->sprite()->position = kCursorIndex;
    cursorLayer_->sprite()->applyFrame();
    addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(cursorLayer_, LVec3{-2, 0, 0},
                                                                     LVec3{2, 0, 0}, 8, 22));
    texts_.setPriority(kPriority);
}

// The resume calls are made whether or not the constructor paused anything, and the host must
// still be alive for them.
LSubMode_pauseMenu::~LSubMode_pauseMenu() {
    removeLayerBehaviors(cursorLayer_.get());
    host_.resumeNarration();
    host_.resumeMusic();
}

int LSubMode_pauseMenu::update() {
    using namespace pause_menu;
    switch (state_) {
        case Opening:
            // A connected game closes the menu at once, before its opening sound.
            if (host_.connectMode() != 0) return 1;
            host_.playSoundEffect(kSeOpen);
            state_ = Choosing;
            break;
        case Choosing:
            if (shouldLeaveStageMenu(host_)) return 1;
            if (host_.pressed(KEY_A)) {
                host_.playSoundEffect(kSeConfirm);
                // The chosen entry is acted on in the next update, from the Confirming state.
                state_ = Confirming;
            } else if (host_.pressed(KEY_B) || host_.pressed(KEY_START)) {
                host_.playSoundEffect(kSeCancel);
                return 1;
            } else {
                moveCursor();
            }
            break;
        case Confirming:
            // Resume needs no question and closes the menu directly.
            if (items_[std::size_t(cursor_)].action == Resume) return 1;
            // The state stays Confirming while the dialog is up; onResult() moves it to Choosing
            // or Done.
            confirm(items_[std::size_t(cursor_)].action);
            break;
        case Done:
            return 1;
    }
    draw();
    return 0;
}

// The dialog covers the menu until it reports its answer, so it is opened once.
void LSubMode_pauseMenu::confirm(std::int32_t action) {
    using namespace pause_menu;
    const bool jp = host_.japanese();
    // The dialog reports only a choice number, so the action asked about is kept here for
    // onResult().
    pendingAction_ = action;
    const std::u16string_view question = action == Restart
                                             ? (jp ? kRestartJp : u"Restart this quest?")
                                             : (jp ? kQuitJp : u"Abandon this quest?");
    host_.openDialog(question, jp ? kYesNoJp : kYesNoEn, 0, kConfirmSkin, this);
}

// A held key stops at either end, and only a fresh press wraps. With three entries, holding down
// stops at 2, and pressing down again goes to 0. Left and right jump to the first and last entry.
void LSubMode_pauseMenu::moveCursor() {
    const std::int32_t last = std::int32_t(items_.size()) - 1, before = cursor_;
    if (host_.repeated(KEY_UP)) {
        if (cursor_ > 0)
            --cursor_;
        else if (host_.pressed(KEY_UP))
            cursor_ = last;
    } else if (host_.repeated(KEY_DOWN)) {
        if (cursor_ < last)
            ++cursor_;
        else if (host_.pressed(KEY_DOWN))
            cursor_ = 0;
    } else if (host_.repeated(KEY_LEFT)) {
        cursor_ = 0;
    } else if (host_.repeated(KEY_RIGHT)) {
        cursor_ = last;
    }
    if (cursor_ != before) host_.playSoundEffect(kSeCursor);
}

void LSubMode_pauseMenu::onResult(std::int32_t choice) {
    using namespace pause_menu;
    if (choice != 0) {
        state_ = Choosing;
        return;
    }
    if (pendingAction_ == Quit) {
        const int type = host_.playType();
        // Play types 6 to 14 return to mode 10 and all others to mode 9: type 6 gives 10, type 15
        // gives 9.
        host_.requestGameMode(type >= 6 && type <= 14 ? kModeCharaSelect : kModeQuestSelect, 0);
    } else {
        host_.requestStageMode(host_.stageNumber());
    }
    discardQuestRun(host_);
    state_ = Done;
}

// Uses the same test as the Choosing state, so an open question gives way on the same condition as
// the menu. The frame count is ignored.
bool LSubMode_pauseMenu::shouldClose(std::int32_t) {
    return shouldLeaveStageMenu(host_);
}

void LSubMode_pauseMenu::draw() {
    // Text is rebuilt only when the cursor has moved; the initial drawnCursor_ of -1 forces the
    // first draw.
    if (cursor_ == drawnCursor_) return;
    drawnCursor_ = cursor_;
    texts_.clear();
    const bool jp = host_.japanese();
    texts_.setColor(RColor{1.0f, 1.0f, 1.0f, 1.0f});
    for (const PauseMenuEntry& item : items_) {
        texts_.setPen(item.x, item.y - 1.0f, 0.0f);
        texts_.append(jp ? item.japanese : item.english);
    }
    const PauseMenuEntry& at = items_[std::size_t(cursor_)];
    // For Resume in the full list, at 160, 145, the cursor goes to 129, 144.
    cursorLayer_->setPosition(at.x - 31.0f, at.y - 1.0f, 0.0f);
}

// The veil is left visible, so the screen stays dimmed while the menu itself is hidden.
void LSubMode_pauseMenu::suspend() {
    title_->setVisible(false);
    cursorLayer_->setVisible(false);
    texts_.setVisible(false);
}

void LSubMode_pauseMenu::resume() {
    title_->setVisible(true);
    cursorLayer_->setVisible(true);
    texts_.setVisible(true);
}
