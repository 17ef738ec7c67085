/*
 * Drives the input ports and device lists through each fixed step. poll refreshes the devices and
 * then lets each active port sample them; update then has the same ports derive their state, which
 * the free query functions read through the port table. lock_ is held while ports are called and
 * is not recursive, so a port must not call back into a method that takes it, such as
 * devicesOfKind or setPortInput.
 */
#include "engine/core/input/input_manager.h"

#include "engine/core/input/input_host.h"

namespace {
RInputManager* g_inputManager = nullptr;

bool validPort(int port) {
    return port >= 0 && port < RInputManager::kPortCount;
}
}  // namespace

RInputManager::RInputManager() {
    g_inputManager = this;
}

RInputManager::~RInputManager() {
    // An older manager that is destroyed late must not unpublish a newer one.
    if (g_inputManager == this) g_inputManager = nullptr;
}

RInputManager* RInputManager::instance() {
    return g_inputManager;
}

void RInputManager::clear() {
    std::lock_guard guard(lock_);
    for (int i = 0; i < kPortCount; ++i) ports_[i] = active_[i] = nullptr;
    for (DeviceList& list : devices_) list.clear();
}

void RInputManager::setPortInput(int port, RInput* input) {
    if (!validPort(port)) return;
    std::lock_guard guard(lock_);
    // An input left in two active entries would be polled twice per step. Only active_ is
    // searched: after moving an input from port 0 to port 2, activePort(0) is null but port(0)
    // still returns it.
    for (RInput*& entry : active_) {
        if (entry == input) entry = nullptr;
    }
    ports_[port] = input;
    active_[port] = input;
}

RInput* RInputManager::port(int port) const {
    return validPort(port) ? ports_[port] : nullptr;
}
RInput* RInputManager::activePort(int port) const {
    return validPort(port) ? active_[port] : nullptr;
}

void RInputManager::poll() {
    std::lock_guard guard(lock_);
    // Comes before the ports are polled, so it cannot erase what they write to the snapshot in
    // this poll.
    if (directMode_) keyboard_.clear();
    // Asked once, so all devices in this poll act on the same answer.
    const bool windowActive = inputWindowActive();
    for (const DeviceList& list : devices_) {
        for (const auto& device : list) device->impl().update(windowActive);
    }
    for (RInput* input : active_) {
        if (input) input->pollDevice();
    }
}

void RInputManager::update() {
    std::lock_guard guard(lock_);
    for (RInput* input : active_) {
        if (input) input->updateState();
    }
}

void RInputManager::flushFrames() {
    std::lock_guard guard(lock_);
    for (RInput* input : active_) {
        if (input) input->flushFrames();
    }
}

void RInputManager::stopPorts() {
    std::lock_guard guard(lock_);
    for (RInput* input : active_) {
        if (input && input->active()) {
            input->stop();
            input->deactivate();
        }
    }
}

void RInputManager::shutdown() {
    if (!started_) return;
    {
        std::lock_guard guard(lock_);
        for (DeviceList& list : devices_) list.clear();
    }
    clear();
    started_ = false;
}

void RInputManager::addDevice(RRef<nq::input::PhysicalDevice> device) {
    if (!device) return;
    // Read before the move below, which empties device; it also serves as the list index, hence
    // the range test.
    const int kind = device->kind();
    if (kind < 0 || kind >= nq::input::kDeviceKindCount) return;
    std::lock_guard guard(lock_);
    devices_[kind].push_back(std::move(device));
}

RInputManager::DeviceList RInputManager::devicesOfKind(int kind) const {
    if (kind < 0 || kind >= nq::input::kDeviceKindCount) return {};
    std::lock_guard guard(lock_);
    // Returns a copy whose references keep the devices alive, so the caller can walk it without
    // the lock.
    return devices_[kind];
}

void createInputDevices(RInputManager& manager) {
    using namespace nq::input;
    auto add = [&](DeviceKind kind, int controllerId) {
        RRef<DeviceImpl> device = makeRef<DeviceImpl>(kind, controllerId);
        device->identify();
        manager.addDevice(makeRef<PhysicalDevice>(std::move(device)));
    };
    add(DEVICE_KEYBOARD, -1);
    const std::uint32_t slots = platform::inputBackend().joystickSlotCount();
    // The upper bound keeps the cast to int from going negative, which readPosition would take as
    // no controller. Slots with nothing plugged in get a device too.
    for (std::uint32_t id = 0; id < slots && id < 0x7FFFFFFF; ++id) add(DEVICE_CONTROLLER, int(id));
}

namespace {
RInput* portInput(int port) {
    RInputManager* manager = RInputManager::instance();
    return manager ? manager->port(port) : nullptr;
}
}  // namespace

bool inputTriggered(int port, KeyBits mask) {
    RInput* input = portInput(port);
    // Any shared bit is enough: the mask KEY_A | KEY_B (0x6) is true when either was pressed.
    return input && (input->pressed() & mask);
}

bool inputRepeated(KeyBits mask) {
    RInput* input = portInput(0);
    return input && (input->repeated() & mask);
}

bool inputRepeatedFast(KeyBits mask) {
    RInput* input = portInput(0);
    return input && (input->repeatedFast() & mask);
}

bool inputAgingEnabled() {
    RInput* input = portInput(0);
    return input && input->aging();
}
