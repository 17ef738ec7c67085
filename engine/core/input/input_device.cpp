/*
 * Turns raw keyboard and joystick reports into flags and axis values indexed by the engine's own
 * codes. identify has to come first: it marks the keyboard codes that have a key, and makes the
 * first position read through which a controller gets its caps; update skips a controller without
 * them. Each update then clears the old down flags and axis values and refills them only while the
 * window is active, so nothing stays held after focus is lost. Keyboard codes go through a table
 * of virtual key and mask, while controller codes are computed from the caps.
 */
#include "engine/core/input/input_device.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/input/controller_reading.h"
#include "engine/core/text/text_encoding.h"

using namespace platform;

namespace nq::input {
namespace {

constexpr std::uint8_t kDown = kKeyStateDown;
// Used by codes 40 to 42, which share a key with codes 27 to 29 but test another bit: code 27
// tells whether Caps Lock is held, code 40 whether it is switched on.
constexpr std::uint8_t kToggle = kKeyStateToggled;

// Keyboard codes 1..140 by their virtual key and test mask.
std::array<KeyboardCode, kKeyboardCodeCount> buildKeyboardCodes() {
    // Zero-filled, so the codes not set below (0, 36, 37 and 121 to 124) keep key 0, which readers
    // take as "no key".
    std::array<KeyboardCode, kKeyboardCodeCount> t{};
    auto set = [&](int code, int key, std::uint8_t mask = kDown) {
        t[code] = {std::uint8_t(key), mask};
    };
    // Maps a range of codes to equally many consecutive virtual keys, so it fits only keys whose
    // values are contiguous.
    auto run = [&](int firstCode, int lastCode, int firstKey) {
        for (int c = firstCode; c <= lastCode; ++c) set(c, firstKey + (c - firstCode));
    };
    run(1, 6, VKEY_LSHIFT);
    set(7, VKEY_LWIN);
    set(8, VKEY_RWIN);
    set(9, VKEY_APPS);
    set(10, VKEY_UP);
    set(11, VKEY_DOWN);
    set(12, VKEY_LEFT);
    set(13, VKEY_RIGHT);
    set(14, VKEY_RETURN);
    set(15, VKEY_SPACE);
    set(16, VKEY_ESCAPE);
    set(17, VKEY_TAB);
    set(18, VKEY_BACK);
    set(19, VKEY_DELETE);
    set(20, VKEY_INSERT);
    set(21, VKEY_HOME);
    set(22, VKEY_END);
    set(23, VKEY_PRIOR);
    set(24, VKEY_NEXT);
    set(25, VKEY_SNAPSHOT);
    set(26, VKEY_PAUSE);
    set(27, VKEY_CAPITAL);
    set(28, VKEY_NUMLOCK);
    set(29, VKEY_SCROLL);
    set(30, VKEY_CLEAR);
    set(31, 0xF3);
    set(32, 0xF4);
    set(33, VKEY_CONVERT);
    set(34, VKEY_NONCONVERT);
    set(35, 0xF2);
    set(38, VKEY_KANA);
    set(39, VKEY_KANJI);
    set(40, VKEY_CAPITAL, kToggle);
    set(41, VKEY_NUMLOCK, kToggle);
    set(42, VKEY_SCROLL, kToggle);
    run(43, 50, 0xA6);
    set(51, 0xAF);
    set(52, 0xAE);
    set(53, 0xB3);
    set(54, 0xB2);
    set(55, 0xB1);
    set(56, 0xB0);
    run(57, 60, 0xB4);
    run(61, 72, VKEY_F1);
    run(kCodeDigit0, kCodeDigit0 + 9, VKEY_0);
    // Letter C, for example, is code 83 + 2 = 85 and gets VKEY_A + 2.
    run(kCodeLetterA, kCodeLetterA + 25, VKEY_A);
    set(109, VKEY_OEM_COMMA);
    set(110, VKEY_OEM_PERIOD);
    set(111, VKEY_OEM_MINUS);
    set(112, VKEY_OEM_PLUS);
    set(113, VKEY_OEM_1);
    set(114, VKEY_OEM_2);
    set(115, VKEY_OEM_3);
    run(116, 120, VKEY_OEM_4);
    run(125, 134, VKEY_NUMPAD0);
    set(135, VKEY_ADD);
    set(136, VKEY_SUBTRACT);
    set(137, VKEY_MULTIPLY);
    set(138, VKEY_DIVIDE);
    set(139, VKEY_DECIMAL);
    set(140, VKEY_SEPARATOR);
    return t;
}

const std::array<KeyboardCode, kKeyboardCodeCount>& keyboardCodes() {
    // Built on the first call; the language runs a local static's initialiser once even if threads
    // race here.
    static const auto table = buildKeyboardCodes();
    return table;
}

int keyboardTypeFrom(int type, int subtype) {
    switch (type) {
        case 1:
            return KEYBOARD_83;
        case 3:
            return KEYBOARD_84;
        case 2:
        case 4:
            return KEYBOARD_101;
        case 7:
            // Only type 7 looks at the subtype: 0 gives KEYBOARD_101, 2 gives KEYBOARD_106, and
            // other values KEYBOARD_OTHER.
            return subtype == 0 ? KEYBOARD_101 : subtype == 2 ? KEYBOARD_106 : KEYBOARD_OTHER;
        default:
            return KEYBOARD_OTHER;
    }
}

const char16_t* keyboardName(int type) {
    switch (type) {
        case KEYBOARD_83:
            return u"Standard 83 Keyboard";
        case KEYBOARD_84:
            return u"Standard 84 Keyboard";
        case KEYBOARD_106:
            return u"Standard 106 Keyboard";
        case KEYBOARD_101:
            return u"Standard 101 Keyboard";
        default:
            return u"Standard Keyboard";
    }
}

}  // namespace

KeyboardCode keyboardCode(int code) {
    // Out-of-range codes get the same key 0 as unassigned ones, so callers need a single test.
    if (code < 0 || code >= kKeyboardCodeCount) return {0, 0};
    return keyboardCodes()[std::size_t(code)];
}

DeviceImpl::DeviceImpl(DeviceKind kind, int controllerId)
    : kind_(kind), controllerId_(controllerId) {}

void DeviceImpl::identify() {
    if (kind_ == DEVICE_KEYBOARD) {
        identifyKeyboard();
        return;
    }
    JoystickPosition position;
    readPosition(position);
}

void DeviceImpl::identifyKeyboard() {
    connected_ = true;
    int type = 0, subtype = 0;
    inputBackend().keyboardType(type, subtype);
    keyboardType_ = keyboardTypeFrom(type, subtype);
    name_ = keyboardName(keyboardType_);
    for (int code = 1; code < kKeyboardCodeCount; ++code) {
        // The present_ test keeps presentCount_ right if identify runs again, because a keyboard's
        // present codes are not cleared by update.
        if (keyboardCode(code).key && !present_[code]) {
            present_[code] = 1;
            ++presentCount_;
        }
    }
}

bool DeviceImpl::readPosition(JoystickPosition& out) {
    const bool ok =
        controllerId_ >= 0 && inputBackend().joystickPosition(std::uint32_t(controllerId_), out);
    if (ok != lastReadSucceeded_) connect(ok);
    return ok;
}

// Runs only when the success of the position read changes, so the caps query and the name building
// are not repeated on every poll. A device counts as connected only if the caps query succeeds as
// well.
void DeviceImpl::connect(bool readSucceeded) {
    lastReadSucceeded_ = readSucceeded;
    capsValid_ = readSucceeded && inputBackend().joystickCaps(std::uint32_t(controllerId_), caps_);
    connected_ = capsValid_;
    char text[96];
    if (!capsValid_) {
        std::snprintf(text, sizeof text, "Gamepad %02d (unplugged)", controllerId_);
        name_ = utf8ToWide(text);
        return;
    }
    std::snprintf(text, sizeof text, "Gamepad %02d ((\"", controllerId_);
    // The product name is joined to the wide string directly, so its length is not bound by the
    // 96-byte buffer.
    name_ = utf8ToWide(text) + caps_.productName;
    std::snprintf(text, sizeof text, "\", %u buttons, %u axes)", caps_.buttonCount,
                  caps_.axisCount);
    name_ += utf8ToWide(text);
    // Presence alone yields no value yet: axisValue also needs axisValid_, which only setAxis
    // raises.
    axisPresent_[kAxisX] = axisPresent_[kAxisY] = 1;
    axisPresent_[kAxisZ] = caps_.hasZ;
    axisPresent_[kAxisR] = caps_.hasR;
    axisPresent_[kAxisU] = caps_.hasU;
    axisPresent_[kAxisV] = caps_.hasV;
}

void DeviceImpl::update(bool windowActive) {
    if (kind_ == DEVICE_KEYBOARD) {
        // A keyboard's present codes stay as identifyKeyboard left them; only the down flags are
        // rebuilt.
        std::fill(std::begin(down_), std::end(down_), std::uint8_t{0});
        if (windowActive) updateKeyboard();
        return;
    }
    // A controller's present codes and axes are rebuilt from nothing on each poll, because they
    // depend on its caps and on the hat position.
    presentCount_ = 0;
    std::fill(std::begin(present_), std::end(present_), std::uint8_t{0});
    std::fill(std::begin(down_), std::end(down_), std::uint8_t{0});
    axisCount_ = 0;
    std::fill(std::begin(axisPresent_), std::end(axisPresent_), std::uint8_t{0});
    std::fill(std::begin(axisValid_), std::end(axisValid_), std::uint8_t{0});
    std::fill(std::begin(axisValues_), std::end(axisValues_), 0.0f);
    if (windowActive && capsValid_) updateController();
}

void DeviceImpl::updateKeyboard() {
    std::uint8_t keys[256] = {};
    // A failed read leaves all keys up, as update has already cleared down_.
    if (!inputBackend().keyboardState(keys)) return;
    for (int code = 1; code < kKeyboardCodeCount; ++code) {
        const KeyboardCode k = keyboardCode(code);
        if (k.key && (keys[k.key] & k.mask)) down_[code] = 1;
    }
}

// Does no range or duplicate check: callers pass codes below kInputCodeCount, each at most once
// per update, or presentCount_ would be too high.
void DeviceImpl::setCode(int code, bool down) {
    present_[code] = 1;
    ++presentCount_;
    down_[code] = down;
}

void DeviceImpl::setAxis(int code, float value) {
    axisPresent_[code] = 1;
    axisValid_[code] = 1;
    axisValues_[code] = value;
}

void DeviceImpl::updateController() {
    JoystickPosition position;
    // When the read fails, readPosition has already run connect, which marks the device unplugged.
    // Returning here leaves the flags and axes that update cleared, so no button sticks.
    if (!readPosition(position) || !capsValid_) return;
    if (caps_.hasHat && position.hat != kJoystickCentredHat) {
        // The bits 1, 2, 4 and 8 stand for up, down, left and right. A result of 9 puts codes 159
        // and 162 down, while 160 and 161 are present but up. The bool parameter of setCode
        // reduces each masked value to 0 or 1.
        const KeyBits hat = hatDirectionBits(position.hat, {1, 2, 4, 8});
        setCode(kCodeHatUp, hat & 1);
        setCode(kCodeHatDown, hat & 2);
        setCode(kCodeHatLeft, hat & 4);
        setCode(kCodeHatRight, hat & 8);
    }
    // The limit of 32 keeps the shift below within 0 to 31 and the codes inside the arrays: the
    // highest one written in this method is 163 + 32 + 1 = 196, below 212.
    const int buttons = int(std::min<std::uint32_t>(caps_.buttonCount, 32));
    for (int i = 0; i < buttons; ++i) setCode(kCodeButton1 + i, (position.buttons >> i) & 1);
    if (caps_.axisCount >= 2) {
        setAxis(kAxisX, scaledAxis(position.x, caps_.x));
        setAxis(kAxisY, scaledAxis(position.y, caps_.y));
        axisCount_ += 2;
    }
    const struct {
        bool has;
        int code;
        std::uint32_t value;
        JoystickAxisRange range;
    } extraAxes[] = {
        {caps_.hasZ, kAxisZ, position.z, caps_.z},
        {caps_.hasR, kAxisR, position.r, caps_.r},
        {caps_.hasU, kAxisU, position.u, caps_.u},
        {caps_.hasV, kAxisV, position.v, caps_.v},
    };
    for (const auto& axis : extraAxes) {
        if (!axis.has) continue;
        setAxis(axis.code, scaledAxis(axis.value, axis.range));
        ++axisCount_;
    }
    // These two codes follow directly after the last button, so they move with the button count: a
    // pad with 10 buttons uses 163 to 172 for them, then 173 and 174 here.
    if (caps_.hasZ) {
        setCode(kCodeButton1 + buttons, axisThirdBits(position.z, caps_.z, 0, 1) != 0);
        setCode(kCodeButton1 + buttons + 1, axisThirdBits(position.z, caps_.z, 1, 0) != 0);
    }
}

bool DeviceImpl::isPresentAndDown(int code) const {
    return code >= 0 && code < kInputCodeCount && present_[code] && down_[code];
}

// Leaves out untouched when it returns false, so a caller's preset value survives.
bool DeviceImpl::axisValue(int code, float& out) const {
    if (code < 0 || code >= kAxisCodeCount || !axisPresent_[code] || !axisValid_[code])
        return false;
    out = axisValues_[code];
    return true;
}

}  // namespace nq::input
