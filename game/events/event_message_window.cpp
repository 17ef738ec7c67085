/*
 * Runs an event message as a state machine, one update per step. Opening leads to Typing, which
 * reads the buffered text at index_ and either appends a glyph or obeys a control character.
 * Controls and full pages lead to the waits, the prompt or the list; the waits for a key or a page
 * go back to Typing, while an answer leads to Closing. The end of the text leads through EndWait
 * to Finished, where the window stays open until it is closed or cleared. An answer outlives the
 * closing and is reset by the next open.
 */
#include "game/events/event_message_window.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kAnswerBase = 0x8000;
constexpr char16_t kSkipped = 0x4EDD;
constexpr char16_t kListOfTwo = 7, kCursorWait = 8, kListOfSixteen = 11, kRestOfPage = 12;
constexpr int kBlinkPeriod = 60, kBlinkHidden = 29;
constexpr LMessageColour kWhite{1, 1, 1, 1};
constexpr LMessageColour kListCursorColour{1, 0.75f, 0.3f, 1};
constexpr LMessageColour kListOtherColour{0.5f, 0.75f, 0.75f, 1};

// at() gives 0 beyond the text, so a scan that tests this also stops at the end of the buffer.
bool endsText(char16_t c) {
    return c == 0 || c == 0xFFFF;
}
// The low three bits pick the colour, so 16 and 24 both mean index 0.
bool isColour(char16_t c) {
    return c >= 16 && c <= 31;
}

}  // namespace

// Leaves answer_ alone, so the caller can still read it after the window has closed.
void LEventMessageWindow::clear() {
    out_.clearMessage();
    out_.clearName();
    out_.releaseFrames();
    out_.clearCursor();
    state_ = LMessageState::Closed;
}

void LEventMessageWindow::open(std::u16string_view speaker, std::u16string_view text) {
    clear();
    length_ = std::min(text.size(), text_.size());
    std::copy_n(text.begin(), length_, text_.begin());
    index_ = 0;
    state_ = LMessageState::Opening;
    out_.openFrames(speaker);
    colour_ = 0;
    pageTimer_ = 0;
    fast_ = false;
    delay_ = 1;
    answer_ = 0;
    // This keyless update shows the texts and frames and moves Opening to Typing. With delay_ at 1
    // the next update just counts down, and the one after it types the first character.
    update({});
}

void LEventMessageWindow::close() {
    if (state_ == LMessageState::Closed) return;
    out_.stopNarration();
    state_ = LMessageState::Closing;
}

std::int32_t LEventMessageWindow::answer() const {
    if (answer_ == 0) return -1;
    // 0x8000 gives 0, still waiting, and 0x8002 gives 2.
    return answer_ - kAnswerBase;
}

void LEventMessageWindow::update(const LMenuKeys& keys) {
    const bool hidden = (keys.held & KEY_L) != 0;
    out_.setVisible(!hidden);
    // Holding KEY_L hides the window and also freezes it: no timer runs, no other key counts, and
    // a pending close waits.
    if (hidden) return;
    switch (state_) {
        case LMessageState::Opening:
            state_ = LMessageState::Typing;
            break;
        case LMessageState::Typing:
            while (state_ == LMessageState::Typing && typeOne(keys)) {
            }
            break;
        case LMessageState::EndWait:
        case LMessageState::PageWait:
            waitPage(keys);
            break;
        case LMessageState::Closing:
            clear();
            break;
        case LMessageState::CursorWait:
            updateCursorWait(keys);
            break;
        case LMessageState::Prompt:
            updatePrompt(keys);
            break;
        case LMessageState::ListSetUp:
            setUpList();
            break;
        case LMessageState::List:
            updateList(keys);
            break;
        default:
            break;
    }
}

// One character of typing; true to go on within this step.
bool LEventMessageWindow::typeOne(const LMenuKeys& keys) {
    // fast_ outlasts the key press; it is dropped at the end of the page or text, or at a wait or
    // list.
    if (keys.pressed & (KEY_A | KEY_B)) fast_ = true;
    if (keys.held & KEY_R) {
        fast_ = true;
        delay_ = 0;
    }
    if (!fast_ && delay_ > 0) {
        --delay_;
        return false;
    }
    const char16_t c = at(index_);
    if (endsText(c)) {
        fast_ = false;
        state_ = LMessageState::EndWait;
        pageTimer_ = 0;
        return false;
    }
    // The index moves on before the control is handled, and the look-ahead in typeControl counts
    // on that.
    ++index_;
    // These controls take no time: the loop goes straight on to the next character.
    if (c == kSkipped || isColour(c) || c == kRestOfPage) {
        typeControl(c);
        return true;
    }
    if (c == kListOfTwo || c == kListOfSixteen || c == kCursorWait) {
        typeControl(c);
        return false;
    }
    // Reading time for a full page, 3 steps a glyph: 40 glyphs give 120, and the page turns on the
    // 121st waiting step unless KEY_A is pressed. At the end of the text the timer is set to 0
    // instead, so that wait lasts one step.
    pageTimer_ += 3;
    delay_ = 1;
    if (out_.appendMessage(c, kMessageColours[colour_])) {
        state_ = LMessageState::PageWait;
        blink_ = 0;
        fast_ = false;
        return false;
    }
    return fast_;
}

void LEventMessageWindow::typeControl(char16_t c) {
    if (isColour(c)) {
        colour_ = c & 7;
    } else if (c == kRestOfPage) {
        fast_ = true;
    } else if (c == kCursorWait) {
        state_ = LMessageState::CursorWait;
        blink_ = 0;
        fast_ = false;
    } else if (c == kListOfTwo || c == kListOfSixteen) {
        // index_ is already past the control: two places after it is index_ + 1.
        if (!endsText(at(index_ + 1))) {
            state_ = LMessageState::ListSetUp;
            listMax_ = c == kListOfTwo ? 2 : kMessageListMax;
            listCursor_ = 0;
            fast_ = false;
        } else {
            state_ = LMessageState::Prompt;
        }
    }
}

// The end-of-text and full-page waits; true when the wait is over.
bool LEventMessageWindow::waitPage(const LMenuKeys& keys) {
    // KEY_A puts the timer at -1, which ends the wait in the same step.
    pageTimer_ = ((keys.pressed & KEY_A) ? 0 : pageTimer_) - 1;
    if (pageTimer_ >= 0) return false;
    if (state_ == LMessageState::EndWait) {
        state_ = LMessageState::Finished;
        return true;
    }
    out_.clearMessage();
    out_.clearName();
    state_ = LMessageState::Typing;
    pageTimer_ = 0;
    fast_ = false;
    return true;
}

void LEventMessageWindow::updateCursorWait(const LMenuKeys& keys) {
    // The cursor is drawn at count 0 and cleared at 29, so it shows for 29 steps of 60 and is gone
    // for 31.
    if (blink_ == 0) out_.showCursor(out_.messageCursor(), u'\u25BC', kWhite);
    if (blink_ == kBlinkHidden) out_.clearCursor();
    blink_ = (blink_ + 1) % kBlinkPeriod;
    if ((keys.pressed & (KEY_A | KEY_B)) || (keys.held & KEY_R)) {
        out_.clearCursor();
        state_ = LMessageState::Typing;
        pageTimer_ = 0;
        fast_ = false;
        out_.stopNarration();
    }
}

void LEventMessageWindow::answerWith(int n, int sound) {
    out_.playSoundEffect(sound);
    answer_ = static_cast<std::uint16_t>(kAnswerBase + n);
    out_.stopNarration();
    // Closing takes effect in the next update, which clears the window and keeps the answer.
    state_ = LMessageState::Closing;
}

void LEventMessageWindow::updatePrompt(const LMenuKeys& keys) {
    // Set again in each waiting step, so answer() reads 0 until a key is taken.
    answer_ = kAnswerBase;
    // Cancel is taken first; a confirm in the same step overrides it.
    if (keys.pressed & KEY_B) answerWith(1, 3);
    if ((keys.pressed & KEY_A) || (keys.held & KEY_R)) answerWith(2, 2);
}

// Lays out all the remaining text in one step and notes which glyphs belong to which choice. For
// "Ready?\a Yes\a No" the first entry starts at glyph 6 with 4 glyphs, the second at glyph 10 with
// 3.
void LEventMessageWindow::setUpList() {
    listCount_ = 1;
    answer_ = kAnswerBase;
    entries_[0] = {out_.messageCursor(), out_.messageGlyphCount(), 0};
    auto closeEntry = [&] {
        Entry& e = entries_[listCount_ - 1];
        e.glyphCount = out_.messageGlyphCount() - e.firstGlyph;
    };
    for (char16_t c = at(index_); !endsText(c); c = at(++index_)) {
        if (c == kListOfTwo || c == kListOfSixteen) {
            closeEntry();
            // Beyond the limit no entry is opened. The extra text is still shown and counts as
            // part of the last entry, whose length is taken again at the next closing.
            if (listCount_ < listMax_)
                entries_[listCount_++] = {out_.messageCursor(), out_.messageGlyphCount(), 0};
        } else if (isColour(c)) {
            colour_ = c & 7;
        } else if (c != kSkipped) {
            out_.appendMessage(c, kMessageColours[colour_]);
        }
    }
    closeEntry();
    blink_ = 0;
    state_ = LMessageState::List;
}

void LEventMessageWindow::updateList(const LMenuKeys& keys) {
    int move = 0;
    if (keys.pressed & (KEY_LEFT | KEY_UP)) move = -1;
    // Tested second, so right or down wins over left or up pressed in the same step.
    if (keys.pressed & (KEY_RIGHT | KEY_DOWN)) move = 1;
    if (move != 0) {
        // Adding the count keeps the remainder from going negative: from 0 of 3, one step back
        // gives 2.
        listCursor_ = (listCursor_ + move + listCount_) % listCount_;
        // Restarting the blink makes the cursor visible at its new place at once.
        blink_ = 0;
        out_.playSoundEffect(1);
    }
    const Entry& current = entries_[listCursor_];
    if (blink_ < kBlinkHidden)
        out_.showCursor(current.at, u'\u25BC', kListCursorColour);
    else
        out_.clearCursor();
    // Runs from 0 to 59/120, so the chosen entry's blue climbs from 0.5 to about 0.99 and then
    // drops back.
    const float t = static_cast<float>(blink_) / 120.0f;
    for (int i = 0; i < listCount_; ++i) {
        const LMessageColour colour =
            i == listCursor_ ? LMessageColour{0.75f + t, 0.75f + t, 0.5f + t, 1} : kListOtherColour;
        out_.setGlyphColour(entries_[i].firstGlyph, entries_[i].glyphCount, colour);
    }
    blink_ = (blink_ + 1) % kBlinkPeriod;
    // Answers count from 1. The second choice of a list of two sounds like the prompt's cancel.
    // KEY_R does not confirm here, unlike in the prompt.
    if (keys.pressed & KEY_A)
        answerWith(listCursor_ + 1, listMax_ == 2 && listCursor_ == 1 ? 3 : 2);
}
