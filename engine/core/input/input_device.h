// The device layer: physical input devices (the keyboard and one per joystick slot) with the
// state of every input code and axis code, refreshed by the input manager's poll. The manager's
// device lists hold them; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/memory/ref_counted.h"
#include "platform/input_backend.h"

namespace nq::input {

enum DeviceKind : int {
    DEVICE_KEYBOARD = 1,
    DEVICE_CONTROLLER = 3,
};
inline constexpr int kDeviceKindCount = 7;

enum KeyboardType : int {
    KEYBOARD_101 = 1,
    KEYBOARD_106 = 2,
    KEYBOARD_83 = 3,
    KEYBOARD_84 = 4,
    KEYBOARD_OTHER = 5,
};

inline constexpr int kInputCodeCount = 212;
inline constexpr int kAxisCodeCount = 59;
// Keyboard codes 1..140 (see the code table in input_device.cpp).
inline constexpr int kCodeUp = 10, kCodeDown = 11, kCodeLeft = 12, kCodeRight = 13;
inline constexpr int kCodeEnter = 14, kCodeEscape = 16;
inline constexpr int kCodeDigit0 = 73, kCodeLetterA = 83;
inline constexpr int kKeyboardCodeCount = 141;
// Controller codes: the hat, then one per button, then the Z axis's two thirds.
inline constexpr int kCodeHatUp = 159, kCodeHatDown = 160, kCodeHatLeft = 161, kCodeHatRight = 162;
inline constexpr int kCodeButton1 = 163;
// Axis codes.
inline constexpr int kAxisX = 27, kAxisY = 28, kAxisZ = 29, kAxisR = 30, kAxisU = 31, kAxisV = 32;

// The virtual key and test mask of a keyboard code; key 0 for codes without a key.
struct KeyboardCode {
    std::uint8_t key;
    std::uint8_t mask;
};
KeyboardCode keyboardCode(int code);

class DeviceImpl : public RRefCounted {
public:
    // controllerId is -1 for the keyboard.
    DeviceImpl(DeviceKind kind, int controllerId);

    // Fills in name, type and the present codes from what the hardware reports.
    void identify();
    // Refreshes the down flags and axis values; windowActive is the manager's window test.
    void update(bool windowActive);

    bool isPresentAndDown(int code) const;
    // The axis value when the axis is present and valid.
    bool axisValue(int code, float& out) const;

    DeviceKind kind() const { return kind_; }
    int controllerId() const { return controllerId_; }
    bool connected() const { return connected_; }
    int keyboardType() const { return keyboardType_; }
    const std::u16string& name() const { return name_; }

private:
    void identifyKeyboard();
    // Runs a position read; connects when its success changed.
    bool readPosition(platform::JoystickPosition& out);
    void connect(bool readSucceeded);
    void updateKeyboard();
    void updateController();
    void setCode(int code, bool down);
    void setAxis(int code, float value);

    DeviceKind kind_;
    std::u16string name_;
    int keyboardType_ = KEYBOARD_OTHER;
    bool connected_ = false;
    int controllerId_;
    bool lastReadSucceeded_ = false;
    bool capsValid_ = false;
    platform::JoystickCaps caps_;
    int presentCount_ = 0;
    std::uint8_t present_[kInputCodeCount] = {};
    std::uint8_t down_[kInputCodeCount] = {};
    int axisCount_ = 0;
    std::uint8_t axisPresent_[kAxisCodeCount] = {};
    std::uint8_t axisValid_[kAxisCodeCount] = {};
    float axisValues_[kAxisCodeCount] = {};
};

// What the input manager's device lists hold: one counted physical device.
class PhysicalDevice : public RRefCounted {
public:
    explicit PhysicalDevice(RRef<DeviceImpl> impl) : impl_(std::move(impl)) {}
    DeviceImpl& impl() const { return *impl_; }
    DeviceKind kind() const { return impl_->kind(); }

private:
    RRef<DeviceImpl> impl_;
};

}  // namespace nq::input
