// The input hardware as the engine reads it: keys by virtual-key code with an asynchronous
// state, the whole 256-key state, up to sixteen joystick slots with position and capability
// records, and the pointer over the main window's client area. The SDL backend is in force
// unless a test installs its own; every call runs on the main thread.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Virtual-key codes of the keyboard model (a key's index in the 256-key state).
enum KeyCode : std::uint8_t {
    VKEY_LBUTTON = 0x01,
    VKEY_RBUTTON = 0x02,
    VKEY_MBUTTON = 0x04,
    VKEY_BACK = 0x08,
    VKEY_TAB = 0x09,
    VKEY_CLEAR = 0x0C,
    VKEY_RETURN = 0x0D,
    VKEY_SHIFT = 0x10,
    VKEY_CONTROL = 0x11,
    VKEY_MENU = 0x12,
    VKEY_PAUSE = 0x13,
    VKEY_CAPITAL = 0x14,
    VKEY_KANA = 0x15,
    VKEY_KANJI = 0x19,
    VKEY_ESCAPE = 0x1B,
    VKEY_CONVERT = 0x1C,
    VKEY_NONCONVERT = 0x1D,
    VKEY_SPACE = 0x20,
    VKEY_PRIOR = 0x21,
    VKEY_NEXT = 0x22,
    VKEY_END = 0x23,
    VKEY_HOME = 0x24,
    VKEY_LEFT = 0x25,
    VKEY_UP = 0x26,
    VKEY_RIGHT = 0x27,
    VKEY_DOWN = 0x28,
    VKEY_SNAPSHOT = 0x2C,
    VKEY_INSERT = 0x2D,
    VKEY_DELETE = 0x2E,
    VKEY_0 = 0x30,
    VKEY_A = 0x41,  // digits and letters follow in order
    VKEY_LWIN = 0x5B,
    VKEY_RWIN = 0x5C,
    VKEY_APPS = 0x5D,
    VKEY_NUMPAD0 = 0x60,
    VKEY_MULTIPLY = 0x6A,
    VKEY_ADD = 0x6B,
    VKEY_SEPARATOR = 0x6C,
    VKEY_SUBTRACT = 0x6D,
    VKEY_DECIMAL = 0x6E,
    VKEY_DIVIDE = 0x6F,
    VKEY_F1 = 0x70,
    VKEY_NUMLOCK = 0x90,
    VKEY_SCROLL = 0x91,
    VKEY_LSHIFT = 0xA0,
    VKEY_RSHIFT = 0xA1,
    VKEY_LCONTROL = 0xA2,
    VKEY_RCONTROL = 0xA3,
    VKEY_LMENU = 0xA4,
    VKEY_RMENU = 0xA5,
    VKEY_OEM_1 = 0xBA,
    VKEY_OEM_PLUS = 0xBB,
    VKEY_OEM_COMMA = 0xBC,
    VKEY_OEM_MINUS = 0xBD,
    VKEY_OEM_PERIOD = 0xBE,
    VKEY_OEM_2 = 0xBF,
    VKEY_OEM_3 = 0xC0,
    VKEY_OEM_4 = 0xDB,
    VKEY_OEM_5 = 0xDC,
    VKEY_OEM_6 = 0xDD,
    VKEY_OEM_7 = 0xDE,
};

// asyncKeyState bits.
constexpr std::uint16_t kKeyHeld = 0x8000;
constexpr std::uint16_t kKeyPressedSinceQuery = 0x0001;
// keyboardState bits.
constexpr std::uint8_t kKeyStateDown = 0x80;
constexpr std::uint8_t kKeyStateToggled = 0x01;

constexpr std::uint32_t kJoystickCentredHat = 0xFFFF;

// One position read of a joystick slot. Axes lie in the capability ranges; the hat is in
// hundredths of degrees clockwise from up, kJoystickCentredHat when released.
struct JoystickPosition {
    std::uint32_t x = 0, y = 0, z = 0, r = 0, u = 0, v = 0;
    std::uint32_t buttons = 0;  // bit i: button i + 1 down
    std::uint32_t hat = kJoystickCentredHat;
};

struct JoystickAxisRange {
    std::uint32_t min = 0, max = 0;
};

struct JoystickCaps {
    std::u16string productName;
    JoystickAxisRange x, y, z, r, u, v;
    std::uint32_t buttonCount = 0;
    std::uint32_t axisCount = 0;
    bool hasZ = false, hasR = false, hasU = false, hasV = false;
    bool hasHat = false;  // a four-direction hat (diagonals read as in-between angles)
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // kKeyHeld while the key is down, kKeyPressedSinceQuery when it went down since the last
    // query of this key (the query clears it).
    virtual std::uint16_t asyncKeyState(int key) = 0;
    // The 256-key state: kKeyStateDown per held key, kKeyStateToggled for lock keys that are on.
    virtual bool keyboardState(std::uint8_t (&keys)[256]) = 0;
    // The system keyboard type and subtype (4/0: a 101-key keyboard).
    virtual void keyboardType(int& type, int& subtype) = 0;
    virtual std::uint32_t joystickSlotCount() = 0;
    // False when the slot holds no joystick.
    virtual bool joystickPosition(std::uint32_t id, JoystickPosition& out) = 0;
    virtual bool joystickCaps(std::uint32_t id, JoystickCaps& out) = 0;
    // The pointer in the main window's client area (px).
    virtual void pointerPosition(int& x, int& y) = 0;
};

// The backend in force: the one installed, else the SDL one.
InputBackend& inputBackend();
// Installs a backend (borrowed until replaced); null restores the SDL one.
void setInputBackend(InputBackend* backend);

// A key a driving process holds through the program's step gate: the SDL backend reads it held in
// both key states until it is released, and pressed since the last query once it goes down, as a
// key of the keyboard. It reaches the program with the gate's grant, so the driver knows the
// frame that sees it. key 0 is ignored.
void setDrivenKey(std::uint8_t key, bool down);

}  // namespace platform
