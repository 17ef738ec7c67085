/*
 * Runs two dialogs as state machines advanced once per step from a snapshot of the menu keys. A
 * closing key or listener request only sets an end state; the following step returns 1 and, for a
 * dialog with choices, reports the chosen row or -1. A plain message ends without a report. The
 * end state does not change afterwards, so the caller must stop stepping at the first 1 or the
 * listener hears the result again. Drawing stays with the caller, which asks takeRedraw whether
 * anything moved.
 */
#include "game/app/dialog_flow.h"

#include <algorithm>

#include "engine/core/input/input_manager.h"
#include "game/app/dialog_listeners.h"
#include "game/app/list_scroll_top.h"
#include "game/app/menu_sounds.h"

namespace {

constexpr int kSoundMove = 1, kSoundDecide = 2, kSoundCancel = 3;

int clampChoice(int choice, int count) {
    return count > 0 ? std::clamp(choice, 0, count - 1) : 0;
}

void report(LVoskDialogListener* listener, int choice) {
    if (listener) listener->onResult(choice);
}

bool listenerCloses(LVoskDialogListener* listener, int framesShown) {
    return listener && listener->shouldClose(framesShown);
}

}  // namespace

// With three rows and the cursor on 2, a new KEY_DOWN wraps to 0, while a held one that repeats
// stays on 2. An empty list returns the cursor unchanged.
int moveListCursor(int cursor, int count, const LDialogKeys& keys, KeyBits repeatMask) {
    const int last = count - 1;
    if (count <= 0) return cursor;
    if (repeatMask & KEY_UP) {
        if (cursor < 0)
            cursor = 0;
        else if (cursor > 0)
            cursor -= 1;
        else if (keys.pressed & KEY_UP)
            cursor = last;
    }
    if (repeatMask & KEY_DOWN) {
        if (cursor < 0)
            cursor = 0;
        else if (cursor < last)
            cursor += 1;
        else if (keys.pressed & KEY_DOWN)
            cursor = 0;
    }
    return cursor;
}

LVoskDialogFlow::LVoskDialogFlow(LVoskDialogListener* listener, int initialChoice, int autoClose,
                                 KeyBits cancelMask, int choiceCount)
    : listener_(listener),
      state_(choiceCount > 0 ? 10 : 0),
      autoClose_(choiceCount > 0 ? -1 : autoClose),
      cancelMask_(cancelMask),
      choiceCount_(std::clamp(choiceCount, 0, kVoskDialogMaxChoices)) {
    // Set in the body because cursor_ is declared before choiceCount_, so an initialiser would
    // read the count too early.
    cursor_ = clampChoice(initialChoice, choiceCount_);
}

int LVoskDialogFlow::step(const LDialogKeys& keys) {
    if (wait_ > 0) {
        --wait_;
        return 0;
    }
    switch (state_) {
        case 0:
            // Steps 2 to 11 only count this down; the twelfth is the first to look at the keys. A
            // dialog with choices starts in state 10 and has no such wait.
            wait_ = kDialogStartWait;
            state_ = 1;
            return 0;
        case 1:
            stepMessage(keys);
            return 0;
        case 10:
            stepChoices(keys);
            return 0;
        case 11:
            report(listener_, cursor_);
            return 1;
        case 12:
            report(listener_, -1);
            return 1;
        default:
            return 1;
    }
}

// framesShown_ starts at -1, so the first handled step counts as 0. An autoClose of 0 therefore
// closes at once, and 30 closes on the 31st handled step.
void LVoskDialogFlow::stepMessage(const LDialogKeys& keys) {
    ++framesShown_;
    if (listenerCloses(listener_, framesShown_) ||
        (autoClose_ != -1 && framesShown_ >= autoClose_)) {
        state_ = 2;
    } else if ((keys.pressed & cancelMask_) || (keys.pressed & (KEY_A | KEY_B))) {
        menuSounds().playSoundEffect(kSoundCancel);
        state_ = 2;
    }
}

void LVoskDialogFlow::stepChoices(const LDialogKeys& keys) {
    ++framesShown_;
    const int before = cursor_;
    // Asked before the keys, so a close by the listener wins over a KEY_A in the same step and is
    // reported as -1.
    if (listenerCloses(listener_, framesShown_)) {
        state_ = 12;
        return;
    }
    if (keys.pressed & KEY_A) {
        menuSounds().playSoundEffect(kSoundDecide);
        state_ = 11;
        return;
    }
    if (keys.pressed & (KEY_B | cancelMask_)) {
        menuSounds().playSoundEffect(kSoundCancel);
        state_ = 12;
        return;
    }
    cursor_ = moveListCursor(cursor_, choiceCount_, keys, keys.repeated);
    // Left and right jump to the ends and override an up or down from the same step.
    if (keys.repeated & KEY_LEFT) cursor_ = 0;
    if (keys.repeated & KEY_RIGHT) cursor_ = choiceCount_ - 1;
    // Compares with the cursor from before all the moves, so a step makes one sound at most and
    // none when the cursor ends where it began.
    if (before != -1 && cursor_ != before) menuSounds().playSoundEffect(kSoundMove);
}

// The drawn cursor starts at -1, so the first call asks for a redraw even if nothing has moved.
bool LVoskDialogFlow::takeRedraw() {
    if (choiceCount_ == 0 || cursor_ == drawnCursor_ || state_ >= 11) return false;
    drawnCursor_ = cursor_;
    return true;
}

// The page is kept between one row and the length of the list: 8 rows over 3 choices become 3. The
// inner max keeps the clamp's bounds in order when there are no choices.
LMessageDialogFlow::LMessageDialogFlow(LVoskDialogListener* listener, int initialChoice,
                                       int autoClose, KeyBits cancelMask, int choiceCount,
                                       int pageRows)
    : listener_(listener),
      state_(choiceCount > 0 ? 100 : 0),
      autoClose_(autoClose),
      cancelMask_(cancelMask),
      choiceCount_(std::max(choiceCount, 0)),
      pageRows_(std::clamp(pageRows, 1, std::max(choiceCount, 1))) {
    cursor_ = clampChoice(initialChoice, choiceCount_);
}

int LMessageDialogFlow::step(const LDialogKeys& keys) {
    if (wait_ > 0) {
        --wait_;
        return 0;
    }
    switch (state_) {
        case 0:
        case 100:
            wait_ = kDialogStartWait;
            // Unlike the other dialog, this one makes its list wait as well.
            state_ = state_ == 0 ? 1 : 110;
            return 0;
        case 1:
            ++framesShown_;
            if (listenerCloses(listener_, framesShown_) ||
                (autoClose_ != -1 && autoClose_ != 0 && framesShown_ >= autoClose_)) {
                state_ = 2;
            } else if ((keys.pressed & cancelMask_) || (keys.pressed & (KEY_A | KEY_B))) {
                menuSounds().playSoundEffect(kSoundCancel);
                state_ = 2;
            }
            return 0;
        case 110:
            stepList(keys);
            return 0;
        case 120:
            report(listener_, cursor_);
            return 1;
        case 130:
            report(listener_, -1);
            return 1;
        default:
            return 1;
    }
}

void LMessageDialogFlow::stepList(const LDialogKeys& keys) {
    ++framesShown_;
    const int before = cursor_;
    if (listenerCloses(listener_, framesShown_)) {
        state_ = 130;
        return;
    }
    if (keys.pressed & KEY_A) {
        menuSounds().playSoundEffect(kSoundDecide);
        state_ = 120;
        return;
    }
    if (keys.pressed & cancelMask_) {
        menuSounds().playSoundEffect(kSoundCancel);
        state_ = 130;
        return;
    }
    cursor_ = moveListCursor(cursor_, choiceCount_, keys, keys.repeatedFast);
    // Paging stops at the ends without wrapping: with 20 choices and 8 rows a page, right from 15
    // goes to 19 and left from 5 goes to 0.
    if (keys.repeated & KEY_LEFT) cursor_ = std::max(cursor_ - pageRows_, 0);
    if (keys.repeated & KEY_RIGHT) cursor_ = std::min(cursor_ + pageRows_, choiceCount_ - 1);
    if (before != -1 && cursor_ != before) menuSounds().playSoundEffect(kSoundMove);
}

bool LMessageDialogFlow::takeRedraw() {
    if (choiceCount_ == 0 || state_ >= 120) return false;
    if (cursor_ == drawnCursor_ && topRow_ == drawnTopRow_) return false;
    // Needs the previously drawn cursor as well as the new one, so it must run before drawnCursor_
    // is overwritten.
    topRow_ = listScrollTop(pageRows_, choiceCount_, drawnCursor_, cursor_, topRow_);
    drawnCursor_ = cursor_;
    drawnTopRow_ = topRow_;
    return true;
}

LDialogKeys readDialogKeys(KeyBits extra) {
    LDialogKeys keys;
    const KeyBits watched = KEY_A | KEY_B | KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT | extra;
    // Asks for one button at a time so that each gets its own bit in the result; the shift past
    // the top bit gives 0 and ends the loop.
    for (KeyBits bit = 1; bit != 0; bit <<= 1) {
        if (!(watched & bit)) continue;
        if (inputTriggered(0, bit)) keys.pressed |= bit;
        if (inputRepeated(bit)) keys.repeated |= bit;
        if (inputRepeatedFast(bit)) keys.repeatedFast |= bit;
    }
    return keys;
}
