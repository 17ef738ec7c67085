// The keyboard as the local player's port reads it in direct mode: key bits, keypad stick
// values and the Shift-Enter and Alt-Enter combinations (Alt-Enter toggles full screen). The
// input manager owns the one snapshot; main thread only.
#pragma once

#include <string_view>

#include "engine/core/input/key_bits.h"
#include "platform/input_backend.h"

struct KeyboardSnapshot {
    KeyBits keys = 0;
    float stickX = 0.0f;
    float stickY = 0.0f;
    bool shiftEnterHeld = false;
    bool altEnterHeld = false;
    bool shiftEnterPressed = false;  // went down at this read
    bool altEnterPressed = false;
    // Kept between reads.
    bool shiftEnterHeldBefore = false;
    bool altEnterHeldBefore = false;

    // Clears everything but what is kept between reads.
    void clear();
};

// The keyboard's fixed keys that give a pad key's bit, as a player reads them on screen
// ("Return / X" for KEY_A); empty for a bit no key of the keyboard gives.
std::u16string_view keyboardKeyLabel(KeyBits bit);

// Rebuilds the snapshot from the keyboard's asynchronous key state.
void readKeyboard(KeyboardSnapshot& snapshot, platform::InputBackend& keys);

// The virtual-key code of function key n (1 for F1 .. 12 for F12).
constexpr int functionKeyCode(int n) {
    return platform::VKEY_F1 + n - 1;
}

// Whether the key of that virtual-key code is held now, from the keyboard's asynchronous state.
bool isKeyHeldNow(int virtualKey);
