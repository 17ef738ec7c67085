/*
 * Polls the keyboard and turns it into pad key bits, stick values and two Enter combinations.
 * readKeyboard clears the snapshot, settles the combinations first and then maps the keys to bits,
 * because an Enter spent on a combination must not also confirm. Successive reads need the same
 * snapshot, since a new press is found by comparing with the read before.
 */
#include "engine/core/input/keyboard_snapshot.h"

using namespace platform;

// The two HeldBefore flags are left alone: resetting them would make a held combination count as
// newly pressed at every read.
void KeyboardSnapshot::clear() {
    keys = 0;
    stickX = 0.0f;
    stickY = 0.0f;
    shiftEnterHeld = altEnterHeld = false;
    shiftEnterPressed = altEnterPressed = false;
}

void readKeyboard(KeyboardSnapshot& s, InputBackend& backend) {
    // Each key is asked once: asking clears its pressed-since-last-query flag.
    auto held = [&](int key) { return (backend.asyncKeyState(key) & kKeyHeld) != 0; };
    // Also true for a key tapped and let go between two reads, so a quick arrow tap is not lost.
    auto touched = [&](int key) { return backend.asyncKeyState(key) != 0; };
    s.clear();

    const bool shift = held(VKEY_SHIFT);
    const bool ctrl = held(VKEY_CONTROL);
    const bool alt = held(VKEY_MENU);
    const bool enter = held(VKEY_RETURN);
    // D is kept in a local because it serves both the combinations and KEY_L, and may be asked
    // only once.
    const bool keyD = held(VKEY_A + ('D' - 'A'));

    bool enterUsed = false;
    if (shift && enter && !ctrl && !alt) {
        s.shiftEnterHeld = true;
        enterUsed = true;
    }
    // D can take the place of Shift: D+Enter counts as Shift-Enter, and D+Alt+Enter as Alt-Enter.
    if (keyD && enter && !shift && !ctrl) {
        (alt ? s.altEnterHeld : s.shiftEnterHeld) = true;
        enterUsed = true;
    }
    if (alt && enter && !ctrl && !shift) {
        s.altEnterHeld = true;
        enterUsed = true;
    }
    // Must run before the HeldBefore flags are updated below. A combination held over three reads
    // gives pressed as true, false, false.
    s.shiftEnterPressed = s.shiftEnterHeld && !s.shiftEnterHeldBefore;
    s.altEnterPressed = s.altEnterHeld && !s.altEnterHeldBefore;
    s.shiftEnterHeldBefore = s.shiftEnterHeld;
    s.altEnterHeldBefore = s.altEnterHeld;

    auto letter = [](char c) { return VKEY_A + (c - 'A'); };
    // X confirms even during a combination. Enter with both Shift and Ctrl matches no combination,
    // so it confirms too.
    if ((enter && !enterUsed) || held(letter('X'))) s.keys |= KEY_CONFIRM | KEY_A;
    if (held(VKEY_ESCAPE) || held(letter('Z'))) s.keys |= KEY_CANCEL | KEY_B;
    if (held(letter('S'))) s.keys |= KEY_X;
    if (held(letter('A'))) s.keys |= KEY_Y;
    if (keyD) s.keys |= KEY_L;
    if (held(letter('C'))) s.keys |= KEY_R;
    if (held(VKEY_0 + 1)) s.keys |= KEY_START;
    if (held(VKEY_0 + 2)) s.keys |= KEY_SELECT;

    if (touched(VKEY_LEFT)) s.keys |= KEY_D_LEFT;
    if (touched(VKEY_RIGHT)) s.keys |= KEY_D_RIGHT;
    if (touched(VKEY_UP)) s.keys |= KEY_D_UP;
    if (touched(VKEY_DOWN)) s.keys |= KEY_D_DOWN;

    // With 4 and 6 both held, both key bits are set but the later write wins and stickX ends at 1.
    // Up is negative on stickY.
    if (held(VKEY_NUMPAD0 + 4)) {
        s.keys |= KEY_A1_LEFT;
        s.stickX = -1.0f;
    }
    if (held(VKEY_NUMPAD0 + 6)) {
        s.keys |= KEY_A1_RIGHT;
        s.stickX = 1.0f;
    }
    if (held(VKEY_NUMPAD0 + 8)) {
        s.keys |= KEY_A1_UP;
        s.stickY = -1.0f;
    }
    if (held(VKEY_NUMPAD0 + 2)) {
        s.keys |= KEY_A1_DOWN;
        s.stickY = 1.0f;
    }
}

std::u16string_view keyboardKeyLabel(KeyBits bit) {
    struct Label {
        KeyBits bit;
        std::u16string_view keys;
    };
    // The keys readKeyboard reads for each bit, as the keyboard names them.
    static constexpr Label kLabels[] = {
        {KEY_A, u"Return / X"}, {KEY_B, u"Esc / Z"}, {KEY_X, u"S"},       {KEY_Y, u"A"},
        {KEY_L, u"D"},          {KEY_R, u"C"},       {KEY_START, u"1"},   {KEY_SELECT, u"2"},
        {KEY_UP, u"Up"},        {KEY_DOWN, u"Down"}, {KEY_LEFT, u"Left"}, {KEY_RIGHT, u"Right"},
    };
    // Compares the whole value, so a mask that merely shares bits with an entry finds no label.
    for (const Label& label : kLabels)
        if (label.bit == bit) return label.keys;
    return {};
}

// The query also clears the key's pressed-since-last-query flag, so asking for an arrow key here
// can take a tap away from the next readKeyboard.
bool isKeyHeldNow(int virtualKey) {
    return (inputBackend().asyncKeyState(virtualKey) & kKeyHeld) != 0;
}
