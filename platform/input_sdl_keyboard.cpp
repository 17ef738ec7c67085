// SDL's keyboard and mouse buttons in the virtual-key model: a held flag, a pressed-since-
// last-query flag kept from key-down events, and the 256-key state.
#include <SDL.h>

#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/input_sdl_local.h"

namespace platform::sdl_input {
namespace {

// One pair of the table below. Several scancodes may share a key: both Enter keys map to
// VKEY_RETURN, which reads held while either is down.
struct ScancodeKey {
    SDL_Scancode scancode;
    std::uint8_t key;
};

// Keys that are not in the lettered and numbered runs below.
constexpr ScancodeKey kSingleKeys[] = {
    {SDL_SCANCODE_RETURN, VKEY_RETURN},
    {SDL_SCANCODE_KP_ENTER, VKEY_RETURN},
    {SDL_SCANCODE_ESCAPE, VKEY_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VKEY_BACK},
    {SDL_SCANCODE_TAB, VKEY_TAB},
    {SDL_SCANCODE_SPACE, VKEY_SPACE},
    {SDL_SCANCODE_MINUS, VKEY_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VKEY_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VKEY_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VKEY_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VKEY_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VKEY_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VKEY_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VKEY_OEM_7},
    {SDL_SCANCODE_GRAVE, VKEY_OEM_3},
    {SDL_SCANCODE_COMMA, VKEY_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VKEY_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VKEY_OEM_2},
    {SDL_SCANCODE_CAPSLOCK, VKEY_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, VKEY_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VKEY_SCROLL},
    {SDL_SCANCODE_PAUSE, VKEY_PAUSE},
    {SDL_SCANCODE_INSERT, VKEY_INSERT},
    {SDL_SCANCODE_HOME, VKEY_HOME},
    {SDL_SCANCODE_PAGEUP, VKEY_PRIOR},
    {SDL_SCANCODE_DELETE, VKEY_DELETE},
    {SDL_SCANCODE_END, VKEY_END},
    {SDL_SCANCODE_PAGEDOWN, VKEY_NEXT},
    {SDL_SCANCODE_RIGHT, VKEY_RIGHT},
    {SDL_SCANCODE_LEFT, VKEY_LEFT},
    {SDL_SCANCODE_DOWN, VKEY_DOWN},
    {SDL_SCANCODE_UP, VKEY_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VKEY_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VKEY_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VKEY_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VKEY_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VKEY_ADD},
    {SDL_SCANCODE_KP_0, VKEY_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, VKEY_DECIMAL},
    {SDL_SCANCODE_KP_COMMA, VKEY_SEPARATOR},
    {SDL_SCANCODE_CLEAR, VKEY_CLEAR},
    {SDL_SCANCODE_APPLICATION, VKEY_APPS},
    {SDL_SCANCODE_LCTRL, VKEY_LCONTROL},
    {SDL_SCANCODE_RCTRL, VKEY_RCONTROL},
    {SDL_SCANCODE_LSHIFT, VKEY_LSHIFT},
    {SDL_SCANCODE_RSHIFT, VKEY_RSHIFT},
    {SDL_SCANCODE_LALT, VKEY_LMENU},
    {SDL_SCANCODE_RALT, VKEY_RMENU},
    {SDL_SCANCODE_LGUI, VKEY_LWIN},
    {SDL_SCANCODE_RGUI, VKEY_RWIN},
    {SDL_SCANCODE_LANG1, VKEY_KANA},
    {SDL_SCANCODE_LANG2, VKEY_KANJI},
    {SDL_SCANCODE_INTERNATIONAL4, VKEY_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, VKEY_NONCONVERT},
    // Browser and media keys.
    {SDL_SCANCODE_AC_BACK, 0xA6},
    {SDL_SCANCODE_AC_FORWARD, 0xA7},
    {SDL_SCANCODE_AC_REFRESH, 0xA8},
    {SDL_SCANCODE_AC_STOP, 0xA9},
    {SDL_SCANCODE_AC_SEARCH, 0xAA},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xAB},
    {SDL_SCANCODE_AC_HOME, 0xAC},
    {SDL_SCANCODE_MUTE, 0xAD},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xAF},
    {SDL_SCANCODE_AUDIONEXT, 0xB0},
    {SDL_SCANCODE_AUDIOPREV, 0xB1},
    {SDL_SCANCODE_AUDIOSTOP, 0xB2},
    {SDL_SCANCODE_AUDIOPLAY, 0xB3},
    {SDL_SCANCODE_MAIL, 0xB4},
    {SDL_SCANCODE_MEDIASELECT, 0xB5},
    {SDL_SCANCODE_APP1, 0xB6},
    {SDL_SCANCODE_APP2, 0xB7},
};

// Virtual key of each scancode, 0 for none.
std::array<std::uint8_t, SDL_NUM_SCANCODES> buildScancodeTable() {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
    for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = std::uint8_t(VKEY_A + i);
    // SDL orders the digit row 1 to 9 and then 0, while the virtual keys begin with 0, so 1 maps
    // to 0x31 here and 0 is set on its own.
    for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = std::uint8_t(VKEY_0 + 1 + i);
    table[SDL_SCANCODE_0] = VKEY_0;
    for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = std::uint8_t(VKEY_F1 + i);
    // SDL keeps F13 to F24 in a run of their own, while the virtual keys go straight on: F13
    // becomes 0x7C and F24 becomes 0x87.
    for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F13 + i] = std::uint8_t(VKEY_F1 + 12 + i);
    // Keypad 1 to 9 become 0x61 to 0x69; keypad 0 comes from the single keys.
    for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_KP_1 + i] = std::uint8_t(VKEY_NUMPAD0 + 1 + i);
    for (const ScancodeKey& k : kSingleKeys) table[k.scancode] = k.key;
    return table;
}

const std::array<std::uint8_t, SDL_NUM_SCANCODES>& scancodeTable() {
    // Built on first use; the language lets one thread do it while others wait, which matters
    // because the event watch reads the table too.
    static const auto table = buildScancodeTable();
    return table;
}

// The side-neutral key that a left or right modifier also drives.
std::uint8_t neutralKey(std::uint8_t key) {
    // A result of 0 means there is no neutral key, which callers test before they write.
    switch (key) {
        case VKEY_LSHIFT:
        case VKEY_RSHIFT:
            return VKEY_SHIFT;
        case VKEY_LCONTROL:
        case VKEY_RCONTROL:
            return VKEY_CONTROL;
        case VKEY_LMENU:
        case VKEY_RMENU:
            return VKEY_MENU;
        default:
            return 0;
    }
}

// Buttons other than these three give 0, which observeKeyEvent() drops.
std::uint8_t mouseButtonKey(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return VKEY_LBUTTON;
        case SDL_BUTTON_RIGHT:
            return VKEY_RBUTTON;
        case SDL_BUTTON_MIDDLE:
            return VKEY_MBUTTON;
        default:
            return 0;
    }
}

std::mutex g_pressedLock;  // guards both arrays
// Set by key-down events and driven presses, cleared for one key at a time by asyncKeyState(). A
// release leaves it set, so a tap that falls between two queries is still reported.
std::array<bool, 256> g_pressedSinceQuery{};
std::array<bool, 256> g_driven{};  // held through the step gate

// Merges the keyboard, the driven keys and the mouse buttons. It sets bytes and clears none, so
// the caller must pass a zeroed array. It takes g_pressedLock itself and must not be called with
// that lock held.
void heldKeys(std::uint8_t (&keys)[256]) {
    int count = 0;
    const Uint8* scancodes = SDL_GetKeyboardState(&count);
    const auto& table = scancodeTable();
    // Bounded by SDL's own count and by the size of the table.
    for (int i = 0; i < count && i < SDL_NUM_SCANCODES; ++i) {
        if (!scancodes[i] || !table[i]) continue;
        keys[table[i]] = kKeyStateDown;
        // Either side holds the neutral key: with both shifts down, releasing one still leaves
        // VKEY_SHIFT held.
        if (std::uint8_t neutral = neutralKey(table[i])) keys[neutral] = kKeyStateDown;
    }
    {
        std::lock_guard lock(g_pressedLock);
        for (std::size_t key = 1; key < g_driven.size(); ++key) {
            if (!g_driven[key]) continue;
            keys[key] = kKeyStateDown;
            if (std::uint8_t neutral = neutralKey(std::uint8_t(key))) keys[neutral] = kKeyStateDown;
        }
    }
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    if (buttons & SDL_BUTTON_LMASK) keys[VKEY_LBUTTON] = kKeyStateDown;
    if (buttons & SDL_BUTTON_RMASK) keys[VKEY_RBUTTON] = kKeyStateDown;
    if (buttons & SDL_BUTTON_MMASK) keys[VKEY_MBUTTON] = kKeyStateDown;
}

}  // namespace

void driveKey(std::uint8_t key, bool down) {
    if (key == 0) return;
    std::lock_guard lock(g_pressedLock);
    // Only the change from up to down counts as a press, so a driver that repeats down on each
    // step does not flag the key again.
    if (down && !g_driven[key]) {
        g_pressedSinceQuery[key] = true;
        if (std::uint8_t neutral = neutralKey(key)) g_pressedSinceQuery[neutral] = true;
    }
    g_driven[key] = down;
}

void observeKeyEvent(const void* raw) {
    const auto* event = static_cast<const SDL_Event*>(raw);
    std::uint8_t key = 0;
    if (event->type == SDL_KEYDOWN) {
        // Auto-repeat sends more key-down events for a held key; counting them would report new
        // presses after each query.
        if (event->key.repeat) return;
        const SDL_Scancode scancode = event->key.keysym.scancode;
        if (scancode >= 0 && scancode < SDL_NUM_SCANCODES) key = scancodeTable()[scancode];
    } else if (event->type == SDL_MOUSEBUTTONDOWN) {
        key = mouseButtonKey(event->button.button);
    }
    if (!key) return;
    std::lock_guard lock(g_pressedLock);
    g_pressedSinceQuery[key] = true;
    // The neutral key has a flag of its own: a query of VKEY_SHIFT clears that one and leaves
    // VKEY_LSHIFT still marked as pressed.
    if (std::uint8_t neutral = neutralKey(key)) g_pressedSinceQuery[neutral] = true;
}

// Combines the present state with the press flag. A key pressed and still held gives 0x8001 on the
// first query and 0x8000 on the next; one tapped and released in between gives 0x0001.
std::uint16_t asyncKeyState(int key) {
    if (key < 0 || key > 255) return 0;
    ensureStarted();
    std::uint8_t keys[256] = {};
    heldKeys(keys);
    std::uint16_t state = keys[key] ? kKeyHeld : 0;
    // Taken only after heldKeys() has returned, because that function locks the same non-recursive
    // mutex and would otherwise deadlock.
    std::lock_guard lock(g_pressedLock);
    // Reads and clears the flag in one step under the lock, so a press recorded by the watch is
    // neither lost nor reported twice.
    if (std::exchange(g_pressedSinceQuery[std::size_t(key)], false)) state |= kKeyPressedSinceQuery;
    return state;
}

// Rebuilds the whole array on each call and leaves the pressed-since-query flags alone.
bool keyboardState(std::uint8_t (&keys)[256]) {
    ensureStarted();
    std::fill(std::begin(keys), std::end(keys), std::uint8_t{0});
    heldKeys(keys);
    const SDL_Keymod mods = SDL_GetModState();
    // The toggle bit is added to the held bit: Caps Lock held down while on reads 0x81, and on but
    // released reads 0x01.
    if (mods & KMOD_CAPS) keys[VKEY_CAPITAL] |= kKeyStateToggled;
    if (mods & KMOD_NUM) keys[VKEY_NUMLOCK] |= kKeyStateToggled;
    if (mods & KMOD_SCROLL) keys[VKEY_SCROLL] |= kKeyStateToggled;
    return true;
}

}  // namespace platform::sdl_input
