/*
 * Drives RDefaultInput and its manager with a fake backend and a fake host. A test plugs in pads,
 * calls start(), then sets keys, buttons, axes or the pointer and calls step(), which polls the
 * devices and returns the frame built from them. Expected key masks hold the source's own bit
 * together with the general one that follows from it, such as KEY_D_UP with KEY_UP or KEY_A with
 * KEY_CONFIRM. A few tests call the scaling and button-finding functions directly.
 */
#include "engine/core/input/default_input.h"

#include <gtest/gtest.h>

#include "engine/core/input/controller_reading.h"
#include "engine/core/input/input_host.h"
#include "engine/core/input/input_manager.h"
#include "tests/engine/core/input/fake_input_backend.h"

using namespace platform;

namespace {

class FakeHost : public RInputHost {
public:
    bool isWindowActive() const override { return active; }
    // Fills the output even when it returns false, so callers have to go by the return value.
    bool pointerDisplay(RPointerDisplay& out) const override {
        out = display;
        return hasDisplay;
    }
    bool active = true;
    bool hasDisplay = false;
    RPointerDisplay display;
};

// The program's set-up: the manager, its devices and the local input at port 0.
class DefaultInputTest : public ::testing::Test {
protected:
    DefaultInputTest() { setInputHost(&host); }
    // The host is registered by plain pointer, which must be cleared before the member it points
    // to is destroyed.
    ~DefaultInputTest() override { setInputHost(nullptr); }

    // Called by the tests and not by the constructor, so that they can plug in pads or change the
    // direct mode first. The devices exist before the input starts, because starting claims a
    // controller.
    void start() {
        manager.clear();
        createInputDevices(manager);
        manager.setStarted(true);
        input.start();
        manager.setPortInput(0, &input);
    }
    const InputFrame& step() {
        // Polling comes first so that the update works on this step's device state.
        manager.poll();
        manager.update();
        return input.current();
    }
    KeyBits keysAfterStep() { return step().keys; }

    // Members are destroyed in reverse order, so the backend and the host outlive the manager and
    // the input that use them.
    FakeInputBackend backend;
    FakeHost host;
    RInputManager manager;
    RDefaultInput input;
};

// Works for 'A' to 'Z' and '0' to '9' only: key('C') is VKEY_A + 2. A lower-case letter would fall
// into the digit branch and give a wrong code.
constexpr int key(char c) {
    return c >= 'A' ? VKEY_A + (c - 'A') : VKEY_0 + (c - '0');
}

TEST_F(DefaultInputTest, StartTakesTheLowestPluggedController) {
    backend.plugStandardPad(3);
    backend.plugStandardPad(5);
    start();
    EXPECT_EQ(input.controllerId(), 3);
    EXPECT_TRUE(input.controllerConnected());
    EXPECT_TRUE(manager.controllerTable().taken[3]);
    // A second start rescans and clears the claims, so it takes the same id again.
    RDefaultInput second;
    second.start();
    EXPECT_EQ(second.controllerId(), 3);
    EXPECT_TRUE(input.active());
}

TEST_F(DefaultInputTest, NoControllerLeavesOnlyTheKeyboard) {
    start();
    EXPECT_EQ(input.controllerId(), -1);
    backend.hold(key('X'));
    EXPECT_EQ(keysAfterStep(), KEY_CONFIRM | KEY_A);
}

// Enter alone confirms, but Shift or Alt takes it away for a combination. Holding Control as well
// lifts the Shift rule, so Enter confirms again. D with Enter counts as Shift-Enter, which leaves
// just D's own KEY_L.
TEST_F(DefaultInputTest, KeyboardKeys) {
    start();
    struct Case {
        std::vector<int> held;
        KeyBits keys;
    } cases[] = {
        {{VKEY_RETURN}, KEY_CONFIRM | KEY_A},
        {{VKEY_ESCAPE}, KEY_CANCEL | KEY_B},
        {{key('Z')}, KEY_CANCEL | KEY_B},
        {{key('S'), key('A'), key('C')}, KEY_X | KEY_Y | KEY_R},
        {{key('D')}, KEY_L},
        {{key('1'), key('2')}, KEY_START | KEY_SELECT},
        {{VKEY_LEFT, VKEY_UP}, KEY_D_LEFT | KEY_D_UP | KEY_LEFT | KEY_UP},
        {{VKEY_NUMPAD0 + 6, VKEY_NUMPAD0 + 2}, KEY_A1_RIGHT | KEY_A1_DOWN | KEY_RIGHT | KEY_DOWN},
        // Shift with Enter and Alt with Enter use the Enter up.
        {{VKEY_SHIFT, VKEY_RETURN}, 0},
        {{VKEY_MENU, VKEY_RETURN}, 0},
        {{VKEY_CONTROL, VKEY_SHIFT, VKEY_RETURN}, KEY_CONFIRM | KEY_A},
        {{key('D'), VKEY_RETURN}, KEY_L},
    };
    for (const Case& c : cases) {
        // Clears what the previous case held, so that each case sees its own keys alone.
        backend.keys.fill(0);
        for (int k : c.held) backend.hold(k);
        EXPECT_EQ(keysAfterStep(), c.keys) << "first key " << c.held.front();
    }
}

TEST_F(DefaultInputTest, TappedArrowCountsButTappedLetterDoesNot) {
    start();
    // A tap is a key that went down and up again between two polls.
    backend.tap(VKEY_RIGHT);
    backend.tap(key('X'));
    EXPECT_EQ(keysAfterStep(), KEY_D_RIGHT | KEY_RIGHT);
    EXPECT_EQ(keysAfterStep(), 0u);  // the query used the tap up
}

TEST_F(DefaultInputTest, KeypadWritesTheStickAndTheLaterKeyWins) {
    start();
    // 4 means left and 6 means right; 6 is evaluated later, so X ends at 1. Up is negative in Y,
    // hence -1 for 8.
    backend.hold(VKEY_NUMPAD0 + 4);
    backend.hold(VKEY_NUMPAD0 + 6);
    backend.hold(VKEY_NUMPAD0 + 8);
    const InputFrame frame = step();
    EXPECT_EQ(frame.stickX, 1.0f);
    EXPECT_EQ(frame.stickY, -1.0f);
}

TEST_F(DefaultInputTest, AltEnterIsPressedOncePerPress) {
    start();
    backend.hold(VKEY_MENU);
    backend.hold(VKEY_RETURN);
    step();
    EXPECT_TRUE(manager.keyboardSnapshot().altEnterPressed);
    EXPECT_FALSE(manager.keyboardSnapshot().shiftEnterHeld);
    // The combination is still held in the second step, but its pressed flag belongs to the step
    // in which it began.
    step();
    EXPECT_TRUE(manager.keyboardSnapshot().altEnterHeld);
    EXPECT_FALSE(manager.keyboardSnapshot().altEnterPressed);
    // Enter stays down throughout. Swapping Alt for D ends one combination and begins the other,
    // so its pressed flag is set without a new press of Enter.
    backend.release(VKEY_MENU);
    backend.hold(key('D'));  // D with Enter and no Alt counts as Shift-Enter
    step();
    EXPECT_TRUE(manager.keyboardSnapshot().shiftEnterPressed);
    EXPECT_FALSE(manager.keyboardSnapshot().altEnterHeld);
}

TEST_F(DefaultInputTest, InactiveWindowGivesOnlyHookAndAging) {
    backend.plugStandardPad(0).position.buttons = 1;
    start();
    backend.hold(key('X'));
    host.active = false;
    // X and the pad's first button are both down, yet neither counts while the window is inactive.
    EXPECT_EQ(keysAfterStep(), 0u);
    // The hook runs even then, and before the directions are merged: it sets just KEY_D_DOWN, and
    // KEY_DOWN follows from it.
    input.setCaptureHook([](InputFrame& f) { f.keys |= KEY_D_DOWN; });
    EXPECT_EQ(keysAfterStep(), KEY_D_DOWN | KEY_DOWN);
    host.active = true;
    // The hook stays installed, so its bits join those of X and the pad button.
    EXPECT_EQ(keysAfterStep(), KEY_D_DOWN | KEY_DOWN | KEY_CONFIRM | KEY_A);
}

TEST_F(DefaultInputTest, ControllerButtonsFollowTheMasks) {
    FakeInputBackend::Pad& pad = backend.plugStandardPad(0);
    start();
    pad.position.buttons = 0x1 | 0x80 | 0x100;  // buttons 1, 8 and 9
    EXPECT_EQ(keysAfterStep(), KEY_A | KEY_CONFIRM | KEY_START | KEY_L3);
    pad.position.buttons = 0;
    // One axis serves both triggers: its high end gives KEY_L2 and its low end KEY_R2, so the
    // middle value set further down gives neither.
    pad.position.z = 65535;  // the upper third of Z
    EXPECT_EQ(keysAfterStep(), KEY_L2);
    pad.position.z = 0;
    EXPECT_EQ(keysAfterStep(), KEY_R2);
    // A mask may name several buttons; KEY_DEBUG's mask is never read.
    pad.position.z = 32767;
    input.setButtonMask(1, 0x8 | 0x10);  // KEY_B on buttons 3 and 4
    input.setButtonMask(12, 0x8);
    // Button 4 now feeds KEY_B through the new mask and still feeds KEY_Y through its own, so one
    // button can set several keys.
    pad.position.buttons = 0x8;  // button 4
    EXPECT_EQ(keysAfterStep(), KEY_B | KEY_CANCEL | KEY_Y);
}

TEST_F(DefaultInputTest, HatAnglesGiveDirections) {
    FakeInputBackend::Pad& pad = backend.plugStandardPad(0);
    start();
    const struct {
        std::uint32_t hat;
        KeyBits pad;
    } cases[] = {
        {0, KEY_D_UP},
        {4500, KEY_D_UP | KEY_D_RIGHT},
        {9000, KEY_D_RIGHT},
        {13500, KEY_D_RIGHT | KEY_D_DOWN},
        {18000, KEY_D_DOWN},
        {22500, KEY_D_DOWN | KEY_D_LEFT},
        {27000, KEY_D_LEFT},
        {31500, KEY_D_LEFT | KEY_D_UP},
        {kJoystickCentredHat, 0},
    };
    // Hat angles are hundredths of a degree, clockwise from up: 9000 is right, and 4500 lies
    // between up and right and sets both. The general direction bits are derived from the hat bits
    // here, so the table lists only the latter.
    for (const auto& c : cases) {
        pad.position.hat = c.hat;
        KeyBits merged = 0;
        if (c.pad & KEY_D_UP) merged |= KEY_UP;
        if (c.pad & KEY_D_DOWN) merged |= KEY_DOWN;
        if (c.pad & KEY_D_LEFT) merged |= KEY_LEFT;
        if (c.pad & KEY_D_RIGHT) merged |= KEY_RIGHT;
        EXPECT_EQ(keysAfterStep(), c.pad | merged) << c.hat;
    }
}

TEST_F(DefaultInputTest, AxisThirdsAndScaledValues) {
    FakeInputBackend::Pad& pad = backend.plugStandardPad(0);
    start();
    // Thirds of 0..65535 are 21845: below 21845 is low, above 43690 is high.
    pad.position.x = 21844;
    pad.position.y = 43691;
    pad.position.u = 0;
    pad.position.r = 65535;
    InputFrame frame = step();
    // X is one below the lower limit and Y one above the upper, so both count. High Y and R values
    // mean down.
    EXPECT_EQ(frame.keys,
              KEY_A1_LEFT | KEY_LEFT | KEY_A1_DOWN | KEY_DOWN | KEY_A2_LEFT | KEY_A2_DOWN);
    EXPECT_EQ(frame.axisU, -1.0f);
    EXPECT_EQ(frame.axisR, 1.0f);
    // The keyboard's stick values replace the controller's.
    EXPECT_EQ(frame.stickX, 0.0f);
    pad.position.x = 21845;
    pad.position.y = 43690;
    // 32767 is the middle of 0 to 65535 in whole numbers, so both axes read as centred.
    pad.position.u = pad.position.r = 32767;
    frame = step();
    EXPECT_EQ(frame.keys, 0u);
    EXPECT_EQ(frame.axisU, 0.0f);
    EXPECT_NEAR(frame.axisR, 0.0f, 1e-6f);
}

// The arguments are value, low end, centre and high end. Each half is scaled by its own length: 50
// lies halfway between 0 and 100 and gives -0.5, and 150 gives (150 - 100) / 100 = 0.5.
TEST(ControllerReading, ScaleAxis) {
    EXPECT_EQ(scaleAxis(0, 0, 100, 200), -1.0f);
    EXPECT_EQ(scaleAxis(50, 0, 100, 200), -0.5f);
    EXPECT_EQ(scaleAxis(150, 0, 100, 200), 0.5f);
    EXPECT_EQ(scaleAxis(300, 0, 100, 200), 1.0f);  // out of range: clamped
}

// Catches a division by a range without extent: the values must stay finite and centred.
TEST_F(DefaultInputTest, DegenerateAxesReadCentred) {
    FakeInputBackend::Pad& pad = backend.plugStandardPad(0);
    // Sets all five ranges to a single point before start(), so the input never sees the normal
    // ones.
    for (JoystickAxisRange* range :
         {&pad.caps.x, &pad.caps.y, &pad.caps.z, &pad.caps.u, &pad.caps.r}) {
        *range = {500, 500};
    }
    start();
    // One value below the single point, one on it and one above.
    const std::uint32_t values[] = {0, 500, 70000};
    for (std::uint32_t v : values) {
        pad.position.x = pad.position.y = pad.position.z = pad.position.u = pad.position.r = v;
        const InputFrame frame = step();
        EXPECT_EQ(frame.keys, 0u) << v;
        EXPECT_EQ(frame.axisU, 0.0f) << v;
        EXPECT_EQ(frame.axisR, 0.0f) << v;
    }
    // A range whose end lies before its start is treated like one without extent.
    EXPECT_EQ(scaledAxis(7, {9, 3}), 0.0f);
    EXPECT_EQ(scaleAxis(1, 2, 2, 3), 0.0f);  // a lower half without extent
}

TEST_F(DefaultInputTest, UnpluggedControllerGivesNothingAndComesBack) {
    FakeInputBackend::Pad& pad = backend.plugStandardPad(0);
    start();
    pad.plugged = false;
    // The button is held while the pad is away; it must count only after the pad returns.
    pad.position.buttons = 0x2;
    EXPECT_EQ(keysAfterStep(), 0u);
    EXPECT_FALSE(input.controllerConnected());
    const int capsReads = backend.capsReads;
    pad.plugged = true;
    EXPECT_EQ(keysAfterStep(), KEY_B | KEY_CANCEL);
    // The return makes the input read the capabilities once more, and only once, since the pad
    // that comes back may have other ranges.
    EXPECT_EQ(backend.capsReads, capsReads + 1);
}

TEST_F(DefaultInputTest, PointerPressStartsOnlyOnTheDisplayAndDragsOut) {
    host.hasDisplay = true;
    // The display starts at (100, 50) and shows 1280 by 720 in 640 by 360, so distances from its
    // corner double: 320 becomes 640 and 180 becomes 360.
    host.display = {100, 50, 640, 360, 1280, 720, true};
    start();
    backend.pointerX = 100 + 320;
    backend.pointerY = 50 + 180;
    backend.hold(VKEY_LBUTTON);
    InputFrame frame = step();
    EXPECT_EQ(frame.pointerPressed, 1u);
    EXPECT_EQ(frame.pointerX, 640);
    EXPECT_EQ(frame.pointerY, 360);
    EXPECT_EQ(input.pointerPressedEdge(), 1u);
    backend.pointerX = 10;  // dragged left of the display
    frame = step();
    EXPECT_EQ(frame.pointerPressed, 1u);
    // A press that began inside keeps following the pointer: (10 - 100) * 2 = -180, not clamped to
    // the edge.
    EXPECT_EQ(frame.pointerX, -180);
    backend.release(VKEY_LBUTTON);
    frame = step();
    EXPECT_EQ(frame.pointerPressed, 0u);
    // Without a press the position reads 0, wherever the pointer is.
    EXPECT_EQ(frame.pointerX, 0);
    EXPECT_EQ(input.pointerReleasedEdge(), 1u);
    backend.hold(VKEY_RBUTTON);  // a press that starts outside is ignored
    EXPECT_EQ(step().pointerPressed, 0u);
    // 100 is the display's first column and already counts as inside. The button is still held
    // from before, so moving in is enough to start the press.
    backend.pointerX = 100;
    EXPECT_EQ(step().pointerPressed, 1u);
}

TEST_F(DefaultInputTest, PointerWithoutRenderContextOrWindowScale) {
    start();
    backend.pointerX = 5;
    backend.hold(VKEY_MBUTTON);
    EXPECT_EQ(step().pointerPressed, 0u);  // no display to read against
    host.hasDisplay = true;
    // Scaling by 1280 / 0 is not possible, so the position is taken over unscaled.
    host.display = {0, 0, 0, 0, 1280, 720, true};  // a viewport without extent scales by 1
    EXPECT_EQ(step().pointerX, 5);
}

TEST_F(DefaultInputTest, PressedControllerButtonForTheAssignmentScreen) {
    FakeInputBackend::Pad& pad = backend.plugStandardPad(2);
    start();
    EXPECT_FALSE(findPressedControllerButton());
    pad.position.buttons = 0x30;  // buttons 5 and 6: the lowest wins
    // No step() is needed, because the function reads the controllers itself.
    auto found = findPressedControllerButton();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->controllerId, 2);
    EXPECT_EQ(found->pressed.button, "BUTTON_05");
    pad.position.buttons = 0;
    pad.position.hat = 4500;
    found = findPressedControllerButton();
    ASSERT_TRUE(found);
    // An assignment takes a single direction. At 4500 the hat points both up and right, and right
    // is the one reported.
    EXPECT_EQ(found->pressed.direction, KEY_RIGHT);
    EXPECT_EQ(controllerIds(), std::vector<int>{2});
}

TEST_F(DefaultInputTest, DeviceLayerCapture) {
    FakeInputBackend::Pad& pad = backend.plugStandardPad(0);
    pad.caps.buttonCount = 14;
    // Both the mode and the button count are set before start(), which binds the devices. Button
    // 13 needs a pad that has that many.
    manager.setDirectMode(false);
    start();
    ASSERT_EQ(input.virtualDevice()->bindingCount(), 2u);
    // This path reads the key state table instead of the held keys that the direct mode uses.
    backend.keyStates[VKEY_RETURN] = kKeyStateDown;
    pad.position.buttons = 0x1000;  // button 13
    pad.position.x = 0;
    pad.position.hat = 9000;
    // Button 13 gives KEY_L2. X at 0 gives left and the hat gives right, and both stay set. The
    // hat adds only KEY_RIGHT here, without KEY_D_RIGHT as in direct mode.
    EXPECT_EQ(keysAfterStep(), KEY_CONFIRM | KEY_A | KEY_L2 | KEY_A1_LEFT | KEY_LEFT | KEY_RIGHT);
    // The next reset takes the next controller device; there is none.
    input.resetState();
    // What remains is the keyboard's binding.
    EXPECT_EQ(input.virtualDevice()->bindingCount(), 1u);
}

TEST_F(DefaultInputTest, KeyboardDeviceIdentifiesAndReadsToggles) {
    start();
    const auto keyboards = manager.devicesOfKind(nq::input::DEVICE_KEYBOARD);
    ASSERT_EQ(keyboards.size(), 1u);
    nq::input::DeviceImpl& keyboard = keyboards[0]->impl();
    EXPECT_EQ(keyboard.keyboardType(), nq::input::KEYBOARD_106);
    EXPECT_EQ(keyboard.name(), u"Standard 106 Keyboard");
    // Toggled and held are separate states, and Caps Lock has a device key for each: 40 follows
    // the toggle and 27 the key itself.
    backend.keyStates[VKEY_CAPITAL] = kKeyStateToggled;
    step();
    EXPECT_TRUE(keyboard.isPresentAndDown(40));   // Caps Lock on
    EXPECT_FALSE(keyboard.isPresentAndDown(27));  // Caps Lock not held
    host.active = false;
    step();
    // An inactive window hides the toggle as well, although the backend still reports it.
    EXPECT_FALSE(keyboard.isPresentAndDown(40));
}

TEST_F(DefaultInputTest, ControllerDeviceNameAndZButtons) {
    FakeInputBackend::Pad& pad = backend.plugStandardPad(0);
    pad.caps.productName = u"Pad";
    pad.caps.buttonCount = 12;
    start();
    nq::input::DeviceImpl& device = manager.devicesOfKind(nq::input::DEVICE_CONTROLLER)[0]->impl();
    EXPECT_EQ(device.name(), u"Gamepad 00 ((\"Pad\", 12 buttons, 5 axes)");
    // A controller device exists even where no pad is plugged in; its name is empty.
    EXPECT_EQ(manager.devicesOfKind(nq::input::DEVICE_CONTROLLER)[1]->impl().name(), u"");
    pad.position.z = 65535;
    step();
    // The high end of Z acts as an extra button behind the real ones, so its number depends on
    // buttonCount.
    EXPECT_TRUE(device.isPresentAndDown(175));  // after twelve buttons: Z high
    EXPECT_FALSE(device.isPresentAndDown(176));
}

}  // namespace
