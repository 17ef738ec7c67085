// The event message window: a framed box at the bottom of the screen with an optional name
// plate, whose text types out one character every second step (the rest of the page at once
// after KEY_A or KEY_B, or while KEY_R is held), with colour changes, page breaks, a blinking
// cursor that waits for a key, a confirm/cancel prompt and a list of up to 16 answers. The text
// is copied into a bounded buffer of the window; every look-ahead stops at its end. What it
// draws and plays goes to an LEventMessageOutput (the texts, frames and the cursor on screen,
// sound effects and the narration voice), so the state machine runs without a screen. Stepped
// once per fixed step by the stage mode with the keys the players share. Main thread only.
//
//   window.open(u"Mira", u"Ready?\a Yes\a No");
//   window.update(keys);  // each step; window.answer() is 1 or 2 once answered
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/input/key_bits.h"

struct LMenuKeys {
    KeyBits held = 0;
    KeyBits pressed = 0;  // newly pressed this step
};

struct LMessageColour {
    float r = 1, g = 1, b = 1, a = 1;
};

struct LMessagePoint {
    float x = 0, y = 0;
};

class LEventMessageOutput {
public:
    virtual ~LEventMessageOutput() = default;
    // The message frame and, with a non-empty speaker, the name plate and its text.
    virtual void openFrames(std::u16string_view speaker) = 0;
    virtual void releaseFrames() = 0;
    virtual void clearMessage() = 0;
    virtual void clearName() = 0;
    // Appends one glyph; true when the message box is now full (the page is over).
    virtual bool appendMessage(char16_t c, const LMessageColour& colour) = 0;
    virtual int messageGlyphCount() const = 0;
    virtual LMessagePoint messageCursor() const = 0;
    virtual void setGlyphColour(int first, int count, const LMessageColour& colour) = 0;
    // The cursor text: shown at a point with a glyph and colour, or cleared.
    virtual void showCursor(LMessagePoint at, char16_t glyph, const LMessageColour& colour) = 0;
    virtual void clearCursor() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void playSoundEffect(int id) = 0;
    virtual void stopNarration() = 0;
};

enum class LMessageState : std::uint16_t {
    Closed = 0,
    Finished = 1,
    Opening = 2,
    Typing = 3,
    EndWait = 4,
    PageWait = 5,
    Closing = 6,
    CursorWait = 7,
    Prompt = 8,
    ListSetUp = 9,
    List = 10,
};

inline constexpr std::size_t kMessageTextCapacity = 512;
inline constexpr int kMessageListMax = 16;

// A colour channel taken down to the nearest lower 1/255, as the text colours are stored.
constexpr float messageChannel(float value) {
    return static_cast<float>(static_cast<int>(value * 255.0f)) / 255.0f;
}

constexpr LMessageColour messageColour(float r, float g, float b) {
    return {messageChannel(r), messageChannel(g), messageChannel(b), 1};
}

// Text colours chosen by control characters 16..31 (index = code & 7).
inline constexpr std::array<LMessageColour, 8> kMessageColours = {{
    messageColour(1, 1, 1),
    messageColour(1, 0.3f, 0.3f),
    messageColour(0.3f, 1, 0.3f),
    messageColour(0.2f, 0.5f, 1),
    messageColour(1, 1, 0.3f),
    messageColour(0.3f, 1, 1),
    messageColour(1, 0.3f, 1),
    messageColour(1, 0.75f, 0.3f),
}};

class LStateHasher;

class LEventMessageWindow {
public:
    explicit LEventMessageWindow(LEventMessageOutput& output) : out_(output) {}

    // Starts a message; a text longer than the buffer is cut.
    void open(std::u16string_view speaker, std::u16string_view text);
    void update(const LMenuKeys& keys);
    // Stops the narration and closes on the next step (nothing when closed).
    void close();
    void clear();

    LMessageState state() const { return state_; }
    bool isOpen() const { return state_ != LMessageState::Closed; }
    // 1 or more once answered, 0 while a prompt or list waits, -1 before the first prompt.
    std::int32_t answer() const;
    int listCount() const { return listCount_; }
    int listCursor() const { return listCursor_; }
    // Adds what decides when a waiting sequence goes on: the text, how far it is typed, the
    // state, the timers and the answer. The cursor's blink and the colour only draw.
    void hashState(LStateHasher& h) const;

private:
    struct Entry {
        LMessagePoint at;
        int firstGlyph = 0, glyphCount = 0;
    };

    char16_t at(std::size_t i) const { return i < length_ ? text_[i] : 0; }
    bool typeOne(const LMenuKeys& keys);
    void typeControl(char16_t c);
    bool waitPage(const LMenuKeys& keys);
    void updateCursorWait(const LMenuKeys& keys);
    void updatePrompt(const LMenuKeys& keys);
    void setUpList();
    void updateList(const LMenuKeys& keys);
    void answerWith(int n, int sound);

    LEventMessageOutput& out_;
    std::array<char16_t, kMessageTextCapacity> text_{};
    std::size_t length_ = 0, index_ = 0;
    LMessageState state_ = LMessageState::Closed;
    int colour_ = 0, delay_ = 0, pageTimer_ = 0, blink_ = 0;
    bool fast_ = false;
    std::uint16_t answer_ = 0;  // 0x8000 waiting, 0x8000 + n answered n
    int listCursor_ = 0, listCount_ = 0, listMax_ = 0;
    std::array<Entry, kMessageListMax> entries_{};
};
