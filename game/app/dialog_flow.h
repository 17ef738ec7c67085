// The state machines of the two dialog sub-modes, apart from their layers: what a step does with
// the menu keys (port 0), when the dialog ends and what its listener hears. The sub-modes in
// game/ui own one each and redraw cursor and bar when the cursor (or the list's top row) moved.
// A null listener is allowed: the dialog then ends without reporting. Main thread only.
//
//   LVoskDialogFlow flow(listener, 0, -1, 0, 3);
//   if (flow.step(keys) == 1) ...  // finished; the listener has heard the outcome
#pragma once

#include <cstdint>

#include "engine/core/input/key_bits.h"

class LVoskDialogListener;

struct LDialogKeys {
    KeyBits pressed = 0;       // newly pressed this step
    KeyBits repeated = 0;      // pressed or repeating
    KeyBits repeatedFast = 0;  // pressed or repeating at the accelerating rate
};

inline constexpr int kVoskDialogMaxChoices = 8;
inline constexpr int kDialogStartWait = 10;  // steps input is ignored at the start

// The game's dialog: a message, or up to eight choices decided with KEY_A or cancelled with
// KEY_B. With choices the auto-close is ignored.
class LVoskDialogFlow {
public:
    LVoskDialogFlow(LVoskDialogListener* listener, int initialChoice, int autoClose,
                    KeyBits cancelMask, int choiceCount);
    // 1 once the dialog has ended.
    int step(const LDialogKeys& keys);

    int state() const { return state_; }
    int cursor() const { return cursor_; }
    int choiceCount() const { return choiceCount_; }
    KeyBits cancelMask() const { return cancelMask_; }
    // True once per change of the cursor since the last call: the caller moves cursor and bar.
    bool takeRedraw();

private:
    void stepMessage(const LDialogKeys& keys);
    void stepChoices(const LDialogKeys& keys);

    LVoskDialogListener* listener_;
    int state_, wait_ = 0, framesShown_ = -1, autoClose_;
    KeyBits cancelMask_;
    int cursor_, drawnCursor_ = -1, choiceCount_;
};

// The application's message window: a message, optionally over a scrolling list of any length
// decided with KEY_A (KEY_B does not cancel it), paged with KEY_LEFT and KEY_RIGHT. Auto-close 0
// or -1 never closes by itself.
class LMessageDialogFlow {
public:
    LMessageDialogFlow(LVoskDialogListener* listener, int initialChoice, int autoClose,
                       KeyBits cancelMask, int choiceCount, int pageRows);
    int step(const LDialogKeys& keys);

    int state() const { return state_; }
    int cursor() const { return cursor_; }
    int topRow() const { return topRow_; }
    int pageRows() const { return pageRows_; }
    int choiceCount() const { return choiceCount_; }
    KeyBits cancelMask() const { return cancelMask_; }
    // True when cursor or top row changed since the last call; scrolls the top row first.
    bool takeRedraw();

private:
    void stepList(const LDialogKeys& keys);

    LVoskDialogListener* listener_;
    int state_, wait_ = 0, framesShown_ = -1, autoClose_;
    KeyBits cancelMask_;
    int cursor_, drawnCursor_ = -1, choiceCount_, pageRows_;
    int topRow_ = 0, drawnTopRow_ = -1;
};

// Moves a list cursor by KEY_UP and KEY_DOWN on a repeat mask: from -1 either goes to row 0;
// stepping past either end wraps only on a new press.
int moveListCursor(int cursor, int count, const LDialogKeys& keys, KeyBits repeatMask);

// The menu keys of port 0 this step: KEY_A, KEY_B, the four directions and the extra buttons.
LDialogKeys readDialogKeys(KeyBits extra);
