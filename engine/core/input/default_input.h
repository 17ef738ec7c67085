// The local player's port object: the keyboard, one game controller and the pointer. In direct
// mode (the program's mode) it reads them itself, with a configurable controller-button mask
// per key; otherwise through a virtual device of the device layer. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input/input.h"
#include "platform/input_backend.h"

class RInputManager;

// The keys whose controller button the key configuration chooses, in configuration order.
inline constexpr int kConfigKeyCount = 13;
inline constexpr KeyBits kConfigKeyBits[kConfigKeyCount] = {
    KEY_A,  KEY_B,  KEY_X,  KEY_Y,     KEY_L,      KEY_R,     KEY_L2,
    KEY_R2, KEY_L3, KEY_R3, KEY_START, KEY_SELECT, KEY_DEBUG,
};
// Controller-button masks set by every reset.
inline constexpr std::uint32_t kDefaultButtonMasks[kConfigKeyCount] = {
    0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x200000, 0x400000, 0x200, 0x400, 0x100, 0x80, 0,
};

inline constexpr int kMaxControllers = 16;

class RDefaultInput : public RInput {
public:
    RDefaultInput() = default;
    ~RDefaultInput() override;

    // Enables the keyboard, takes the lowest free controller and resets the port.
    void start();

    bool isLocalDevice() const override { return true; }
    RDefaultInput* asDefaultInput() override { return this; }
    // Binds a new virtual device, reads the controller and restores the default masks.
    void reset() override;
    void captureFrame(InputFrame& out, const InputFrame& previous) override;
    RRef<nq::input::VirtualDevice> virtualDevice() override;

    // A position read of the controller; a controller that comes back has its capabilities
    // read again. Nothing happens without a controller.
    void readController();

    // What the key assignment screen reads: the lowest pressed button's name, else the hat's
    // direction; nothing when the controller is not connected or nothing is pressed.
    struct PressedButton {
        std::string button;  // "BUTTON_%02d", empty for a direction
        KeyBits direction = 0;
    };
    std::optional<PressedButton> pressedControllerButton();

    int controllerId() const { return controllerId_; }
    // -1 for none; ids outside 0..15 select none. Another id is read afresh, capabilities
    // included, at the next controller read.
    void setControllerId(int id);
    bool controllerConnected() const { return connected_; }
    bool keyboardEnabled() const { return keyboardEnabled_; }
    void setKeyboardEnabled(bool enabled) { keyboardEnabled_ = enabled; }
    std::uint32_t buttonMask(int configKey) const { return masks_[configKey]; }
    void setButtonMask(int configKey, std::uint32_t mask) { masks_[configKey] = mask; }

private:
    bool readPosition(platform::JoystickPosition& out);
    void captureDirect(InputFrame& out, const InputFrame& previous, RInputManager* manager);
    void captureController(InputFrame& out);
    void capturePointer(InputFrame& out, const InputFrame& previous);
    void captureDeviceLayer(InputFrame& out);

    RRef<nq::input::VirtualDevice> virtualDevice_;
    bool keyboardEnabled_ = false;
    int controllerId_ = -1;
    bool connected_ = false;
    platform::JoystickCaps caps_;
    std::uint32_t masks_[kConfigKeyCount] = {};
};

// Presence and claims of the sixteen controller ids.
struct ControllerTable {
    bool present[kMaxControllers] = {};
    bool taken[kMaxControllers] = {};
};
// Clears the table and marks every id whose position read succeeds.
void scanControllers(ControllerTable& table);

struct FoundControllerButton {
    int controllerId;
    RDefaultInput::PressedButton pressed;
};
// Asks the local inputs of ports 0..7 in order; the first that answers.
std::optional<FoundControllerButton> findPressedControllerButton();
// The controller ids (not -1) of the local inputs, in port order.
std::vector<int> controllerIds();
