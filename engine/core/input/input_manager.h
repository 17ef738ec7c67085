// The input manager: eight input ports, each holding a borrowed port object, polled into their
// sample queues and updated once per fixed step; the physical device lists; and the
// process-wide keyboard snapshot and controller table that the local input reads. Port 0 reads
// the keyboard and the first free controller, port 1 a silent device. One instance, made by
// the program entry and reached through instance(); every call runs on the main thread.
//
//   RInputManager manager;               // publishes itself
//   manager.clear();
//   createInputDevices(manager);
//   manager.setStarted(true);
//   defaultInput.start(); dummyInput.resetState();
//   manager.setPortInput(0, &defaultInput); manager.setPortInput(1, &dummyInput);
//   each fixed step: manager.poll(); manager.update(); (last step: manager.flushFrames())
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/core/input/default_input.h"
#include "engine/core/input/dummy_input.h"
#include "engine/core/input/input.h"
#include "engine/core/input/input_device.h"
#include "engine/core/input/keyboard_snapshot.h"
#include "engine/core/memory/ref_counted.h"

class RInputManager {
public:
    static constexpr int kPortCount = 8;
    using DeviceList = std::vector<RRef<nq::input::PhysicalDevice>>;

    RInputManager();
    ~RInputManager();
    RInputManager(const RInputManager&) = delete;
    RInputManager& operator=(const RInputManager&) = delete;

    // Empties every port and device list.
    void clear();
    void setStarted(bool started) { started_ = started; }
    bool started() const { return started_; }
    // 1: the local input reads keyboard and controller itself (the program's mode).
    void setDirectMode(bool direct) { directMode_ = direct; }
    bool directMode() const { return directMode_; }

    // Stores the input at the port, first removing it from every other port's polling; null
    // empties the port. Ports outside 0..7 are ignored.
    void setPortInput(int port, RInput* input);
    // The port table entry (what queries read); null for an empty or unknown port.
    RInput* port(int port) const;
    // The entry that poll and update walk.
    RInput* activePort(int port) const;

    // Refreshes the devices and captures one sample per polled port.
    void poll();
    // Takes one sample into force per polled port and derives its masks.
    void update();
    // Drops every queued sample (the frame's last step).
    void flushFrames();
    // Stops every active port.
    void stopPorts();
    // Releases the devices and empties the ports.
    void shutdown();

    void addDevice(RRef<nq::input::PhysicalDevice> device);
    DeviceList devicesOfKind(int kind) const;

    // The keyboard as last read; its Alt-Enter pressed flag asks for the full-screen toggle.
    KeyboardSnapshot& keyboardSnapshot() { return keyboard_; }
    const KeyboardSnapshot& keyboardSnapshot() const { return keyboard_; }
    ControllerTable& controllerTable() { return controllers_; }
    // Where the next reset of a local input looks for a controller device.
    std::size_t controllerCursor() const { return controllerCursor_; }
    void setControllerCursor(std::size_t cursor) { controllerCursor_ = cursor; }

    static RInputManager* instance();

private:
    bool started_ = false;
    RInput* ports_[kPortCount] = {};
    RInput* active_[kPortCount] = {};
    mutable std::mutex lock_;
    bool directMode_ = true;
    DeviceList devices_[nq::input::kDeviceKindCount];
    KeyboardSnapshot keyboard_;
    ControllerTable controllers_;
    std::size_t controllerCursor_ = 0;
};

// Makes the keyboard device and one controller device per joystick slot and adds them.
void createInputDevices(RInputManager& manager);

// Queries of menus and game code; false without a manager or for an empty port.
bool inputTriggered(int port, KeyBits mask);  // pressed at this step
bool inputRepeated(KeyBits mask);             // port 0, pressed or repeated
bool inputRepeatedFast(KeyBits mask);         // port 0, pressed or fast-repeated
bool inputAgingEnabled();                     // port 0's aging flag
