// The SDL input backend, driven by SDL's virtual joysticks and pushed events.
#include "platform/input_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// A virtual game controller; the backend places it in a slot of its own.
class VirtualPad {
public:
    // On failure joystick_ stays null, which ok() reports, so a test must check ok() before it
    // moves buttons or axes.
    explicit VirtualPad(const char* name) : name_(name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }

    bool ok() const { return joystick_ != nullptr; }
    // Can be called twice: a test may unplug early and the destructor then finds nothing to do.
    void unplug() {
        if (!joystick_) return;
        // The instance id has to be read before the close, which ends the handle. Detaching needs
        // a device index, and that can shift as pads come and go, so the loop looks it up again
        // from the id.
        const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
        }
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, value);
    }

    // The slot whose product name is this pad's, or -1.
    int slot() const {
        InputBackend& backend = inputBackend();
        // Pads are told apart by name alone, so pads plugged in together need different names.
        for (std::uint32_t id = 0; id < backend.joystickSlotCount(); ++id) {
            JoystickCaps caps;
            if (backend.joystickCaps(id, caps) && caps.productName == toUtf16(name_))
                return int(id);
        }
        return -1;
    }

private:
    // Widens byte by byte, which is right for ASCII names only.
    static std::u16string toUtf16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }
    std::string name_;
    SDL_Joystick* joystick_ = nullptr;
};

JoystickPosition readPad(int slot) {
    JoystickPosition position;
    EXPECT_TRUE(inputBackend().joystickPosition(std::uint32_t(slot), position));
    return position;
}

class SdlQuitAtExit : public ::testing::Environment {
public:
    void TearDown() override { SDL_Quit(); }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object and calls its TearDown after the last test, so SDL stays up between tests.
const auto* const g_sdlQuit = ::testing::AddGlobalTestEnvironment(new SdlQuitAtExit);

class SdlInputBackend : public ::testing::Test {
protected:
    // The result of reading slot 0 is ignored, since the slot may well be empty; the call matters
    // for what it starts. A skip here keeps the test body from running.
    void SetUp() override {
        inputBackend();
        JoystickPosition unused;
        inputBackend().joystickPosition(0, unused);  // starts the joystick subsystem
        if (!SDL_WasInit(SDL_INIT_JOYSTICK)) GTEST_SKIP() << "no SDL joystick subsystem";
    }
};

TEST_F(SdlInputBackend, ControllerInThePadModel) {
    VirtualPad pad("Test Pad A");
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    const int slot = pad.slot();
    ASSERT_GE(slot, 0);

    JoystickCaps caps;
    ASSERT_TRUE(inputBackend().joystickCaps(std::uint32_t(slot), caps));
    EXPECT_EQ(caps.buttonCount, 10u);
    EXPECT_EQ(caps.axisCount, 5u);
    EXPECT_TRUE(caps.hasZ && caps.hasR && caps.hasU && caps.hasHat);
    EXPECT_FALSE(caps.hasV);
    EXPECT_EQ(caps.x.max, 65535u);

    EXPECT_EQ(readPad(slot).hat, kJoystickCentredHat);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // The hat is an angle in hundredths of a degree, clockwise from up: up with right is 45
    // degrees, and left alone is 270.
    EXPECT_EQ(readPad(slot).hat, 4500u);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(readPad(slot).hat, 27000u);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);

    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(readPad(slot).buttons, 0x1u | 0x80u);  // buttons 1 and 8

    // Both triggers share the z axis and pull it opposite ways. The expected values fit a centre
    // of 32768 plus left minus right, each running from 0 to 32767: left alone gives 65535, right
    // alone gives 1. The left one must be let go before the right is tested.
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(readPad(slot).z, 65535u);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);  // raw trigger axes rest at the minimum
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(readPad(slot).z, 1u);

    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    // The stick values are shifted by 32768, so -32768 reads as 0 and 32767 as 65535.
    const JoystickPosition sticks = readPad(slot);
    EXPECT_EQ(sticks.x, 0u);
    EXPECT_EQ(sticks.u, 65535u);
    EXPECT_EQ(sticks.r, 0u);
}

TEST_F(SdlInputBackend, HotPlugTakesTheFirstFreeSlot) {
    VirtualPad first("Test Pad B");
    VirtualPad second("Test Pad C");
    ASSERT_TRUE(first.ok() && second.ok()) << SDL_GetError();
    const int firstSlot = first.slot();
    ASSERT_GE(firstSlot, 0);
    EXPECT_GT(second.slot(), firstSlot);
    first.unplug();
    JoystickPosition position;
    EXPECT_FALSE(inputBackend().joystickPosition(std::uint32_t(firstSlot), position));
    VirtualPad third("Test Pad D");
    ASSERT_TRUE(third.ok());
    // The second pad still holds a higher slot, so the newcomer fills the gap that the first one
    // left.
    EXPECT_EQ(third.slot(), firstSlot);
    EXPECT_FALSE(inputBackend().joystickPosition(16, position));
}

TEST_F(SdlInputBackend, KeyDownEventsCountAsPressedSinceTheLastQuery) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    // Pushing an event only queues a copy and leaves SDL's own key state alone. That is why the
    // queries below see the pressed-since mark without a key held down, and why the same event can
    // be reused for X.
    SDL_PushEvent(&event);
    event.key.keysym.scancode = SDL_SCANCODE_X;
    SDL_PushEvent(&event);
    InputBackend& backend = inputBackend();
    EXPECT_EQ(backend.asyncKeyState(VKEY_A + ('X' - 'A')), kKeyPressedSinceQuery);
    // The first query used up the mark. Left shift sets one mark for itself and one for the
    // general shift key, and reading either leaves the other in place.
    EXPECT_EQ(backend.asyncKeyState(VKEY_A + ('X' - 'A')), 0);
    EXPECT_EQ(backend.asyncKeyState(VKEY_SHIFT), kKeyPressedSinceQuery);
    EXPECT_EQ(backend.asyncKeyState(VKEY_LSHIFT), kKeyPressedSinceQuery);
    std::uint8_t keys[256];
    EXPECT_TRUE(backend.keyboardState(keys));
    EXPECT_EQ(keys[VKEY_A], 0);
}

}  // namespace
