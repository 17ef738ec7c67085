// The key configuration text: parse and apply any bytes to a local input, then check that
// building the document back and applying it again changes nothing.
#include <cstddef>
#include <cstdint>

#include "engine/core/input/input_manager.h"
#include "engine/core/input/key_config.h"

namespace {

// Controllers answer on even ids only.
class EvenPads : public platform::InputBackend {
public:
    std::uint16_t asyncKeyState(int) override { return 0; }
    bool keyboardState(std::uint8_t (&)[256]) override { return false; }
    void keyboardType(int& type, int& subtype) override { type = subtype = 0; }
    std::uint32_t joystickSlotCount() override { return 16; }
    bool joystickPosition(std::uint32_t id, platform::JoystickPosition&) override {
        // Of the 16 slots, ids 0, 2 and so on up to 14 answer, so a configuration can name both
        // present and absent controllers.
        return id % 2 == 0;
    }
    bool joystickCaps(std::uint32_t id, platform::JoystickCaps&) override { return id % 2 == 0; }
    void pointerPosition(int& x, int& y) override { x = y = 0; }
};

struct Setup {
    Setup() {
        // The backend, the manager and the ports are given plain addresses of this object's
        // members, so a Setup has to outlive their use; the harness keeps its one instance static.
        platform::setInputBackend(&pads);
        manager.setStarted(true);
        input.start();
        manager.setPortInput(0, &input);
        manager.setPortInput(3, &second);
        second.start();
    }
    EvenPads pads;
    RInputManager manager;
    RDefaultInput input;
    RDefaultInput second;
};

// What the round trip compares for one input: its controller id and the button mask of each
// configurable key.
struct State {
    int id;
    std::uint32_t masks[kConfigKeyCount];
};

State stateOf(const RDefaultInput& input) {
    State s{input.controllerId(), {}};
    for (int key = 0; key < kConfigKeyCount; ++key) s.masks[key] = input.buttonMask(key);
    return s;
}

bool same(const State& a, const State& b) {
    if (a.id != b.id) return false;
    for (int key = 0; key < kConfigKeyCount; ++key) {
        if (a.masks[key] != b.masks[key]) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    // The setup is shared by all runs, so both inputs are reset first; otherwise bindings from an
    // earlier input would carry over and a failure could not be repeated from its bytes alone.
    setup.input.resetState();
    setup.second.resetState();
    if (!loadKeyConfigText(data, size)) return 0;
    const State first = stateOf(setup.input);
    const State second = stateOf(setup.second);
    // An id of -1 is accepted here besides 0 to kMaxControllers - 1.
    if (first.id < -1 || first.id >= kMaxControllers) __builtin_trap();
    if (!applyKeyConfig(buildKeyConfig())) __builtin_trap();
    if (!same(first, stateOf(setup.input)) || !same(second, stateOf(setup.second)))
        __builtin_trap();
    return 0;
}
