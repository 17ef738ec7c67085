// A scripted keyboard, pointer and sixteen joystick slots for input tests. Installs itself as
// the input backend for its lifetime.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input_backend.h"

// Tests script it by calling the helpers or writing the public fields, and the code under test
// reads those fields back through the overridden queries. hold, tap and release change only keys,
// so a test that needs keyboardState to report something fills keyStates itself.
class FakeInputBackend : public platform::InputBackend {
public:
    struct Pad {
        bool plugged = false;
        platform::JoystickPosition position;
        platform::JoystickCaps caps;
    };

    // The destructor passes null instead of putting an earlier backend back, so the lifetimes of
    // two fakes must not overlap.
    FakeInputBackend() { platform::setInputBackend(this); }
    ~FakeInputBackend() override { platform::setInputBackend(nullptr); }

    // The array access is unchecked: key must lie in 0 to 255. The new state replaces the old one,
    // so a tap after a hold drops the held bit.
    void hold(int key) { keys[key] = platform::kKeyHeld; }
    // Went down and up again since the last query.
    void tap(int key) { keys[key] = platform::kKeyPressedSinceQuery; }
    void release(int key) { keys[key] = 0; }

    // A pad with full 16-bit axis ranges, a Z axis, U and R, ten buttons and a hat, centred.
    Pad& plugStandardPad(int id) {
        // Here id must be 0 to 15; unlike the queries below, this access has no range check.
        Pad& pad = pads[id];
        pad.plugged = true;
        pad.caps = platform::JoystickCaps{};
        pad.caps.x = pad.caps.y = pad.caps.z = pad.caps.r = pad.caps.u = {0, 65535};
        pad.caps.hasZ = pad.caps.hasR = pad.caps.hasU = pad.caps.hasHat = true;
        pad.caps.buttonCount = 10;
        pad.caps.axisCount = 5;
        pad.position = platform::JoystickPosition{};
        // Halfway along the 0 to 65535 range, rounded down.
        pad.position.x = pad.position.y = pad.position.z = pad.position.r = pad.position.u = 32767;
        return pad;
    }

    std::uint16_t asyncKeyState(int key) override {
        const std::uint16_t state = keys[key];
        // Reading uses up the tap: the first query reports it and the next one doesn't. The held
        // bit stays until release.
        keys[key] &= ~platform::kKeyPressedSinceQuery;
        return state;
    }
    bool keyboardState(std::uint8_t (&out)[256]) override {
        for (int i = 0; i < 256; ++i) out[i] = keyStates[i];
        return true;
    }
    void keyboardType(int& type, int& subtype) override {
        type = 7;
        subtype = 2;
    }
    std::uint32_t joystickSlotCount() override { return slots; }
    bool joystickPosition(std::uint32_t id, platform::JoystickPosition& out) override {
        ++positionReads;
        // An id past the array and an unplugged pad fail alike and leave out untouched, but the
        // read has already been counted.
        if (id >= pads.size() || !pads[id].plugged) return false;
        out = pads[id].position;
        return true;
    }
    bool joystickCaps(std::uint32_t id, platform::JoystickCaps& out) override {
        ++capsReads;
        if (id >= pads.size() || !pads[id].plugged) return false;
        out = pads[id].caps;
        return true;
    }
    void pointerPosition(int& x, int& y) override {
        x = pointerX;
        y = pointerY;
    }

    std::array<std::uint16_t, 256> keys{};
    std::array<std::uint8_t, 256> keyStates{};
    std::array<Pad, 16> pads{};
    std::uint32_t slots = 16;
    int pointerX = 0;
    int pointerY = 0;
    int positionReads = 0;
    int capsReads = 0;
};
