/*
 * Drives the input manager and the port inputs through whole frames against a fake backend. A
 * frame is poll, which queues a sample from each polled port, then update, which makes the oldest
 * queued sample current; the free query functions then read the result through the manager's
 * global instance. An input has to be activated with resetState before its port is polled. The
 * dummy and net inputs are tested on their own, by calling the per-input steps directly.
 */
#include "engine/core/input/input_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/input/net_input.h"
#include "tests/engine/core/input/fake_input_backend.h"

namespace {

class CountingInput : public RInput {
public:
    // Only the keys are written; the rest of the sample stays as the caller passed it in.
    void captureFrame(InputFrame& out, const InputFrame&) override {
        ++captures;
        out.keys = keys;
    }
    void stop() override { ++stops; }
    KeyBits keys = 0;
    int captures = 0;
    int stops = 0;
};

class InputManagerTest : public ::testing::Test {
protected:
    void step() {
        manager.poll();
        manager.update();
    }
    // Declared before the manager so that it is installed before the manager is constructed and
    // removed only after the manager is gone.
    FakeInputBackend backend;
    RInputManager manager;
};

TEST_F(InputManagerTest, PublishesItselfInDirectMode) {
    EXPECT_EQ(RInputManager::instance(), &manager);
    EXPECT_TRUE(manager.directMode());
}

TEST(RInputManager, InstanceIsNullOutsideItsLifetime) {
    { RInputManager manager; }
    // With no manager alive the free query functions must still be callable and answer false, even
    // for a mask of all bits.
    EXPECT_EQ(RInputManager::instance(), nullptr);
    EXPECT_FALSE(inputTriggered(0, ~0u));
    EXPECT_FALSE(inputRepeated(~0u));
    EXPECT_FALSE(inputAgingEnabled());
}

// Setting port 1 to port 0's input leaves port 0's entry but stops polling it there.
TEST_F(InputManagerTest, SetPortInputKeepsOnePolledEntryPerInput) {
    CountingInput input;
    input.resetState();
    manager.setPortInput(0, &input);
    manager.setPortInput(1, &input);
    EXPECT_EQ(manager.port(0), &input);
    EXPECT_EQ(manager.activePort(0), nullptr);
    EXPECT_EQ(manager.activePort(1), &input);
    step();
    // Both ports hold the input, yet one step captures it once; polling it for each entry would
    // give 2 and queue two samples per frame.
    EXPECT_EQ(input.captures, 1);
    manager.setPortInput(1, nullptr);
    EXPECT_EQ(manager.port(1), nullptr);
    manager.setPortInput(8, &input);  // no such port
    manager.setPortInput(-1, &input);
    step();
    // Clearing port 1 doesn't bring polling back to port 0, and the calls for ports 8 and -1
    // change nothing, so the count stays at 1.
    EXPECT_EQ(input.captures, 1);
}

TEST_F(InputManagerTest, QueriesReadThePortMasks) {
    CountingInput pad;
    pad.resetState();
    manager.setPortInput(0, &pad);
    pad.keys = KEY_A | KEY_L3;
    step();
    EXPECT_TRUE(inputTriggered(0, KEY_A));
    EXPECT_TRUE(inputTriggered(0, KEY_L3));
    EXPECT_FALSE(inputTriggered(0, KEY_B));
    EXPECT_FALSE(inputTriggered(1, KEY_A));  // empty port
    // The repeat queries take no port. A fresh press counts as the first repeat, but the stick
    // click KEY_L3 is left out of repeating.
    EXPECT_TRUE(inputRepeated(KEY_A));
    EXPECT_FALSE(inputRepeated(KEY_L3));
    EXPECT_TRUE(inputRepeatedFast(KEY_A));
    // The keys are still held in this second step, so the press edge is gone and the next repeat
    // is not yet due.
    step();
    EXPECT_FALSE(inputTriggered(0, KEY_A));
    EXPECT_FALSE(inputRepeated(KEY_A));
    pad.setAging(true, true);
    EXPECT_TRUE(inputAgingEnabled());
}

TEST_F(InputManagerTest, FlushDropsQueuedSamples) {
    CountingInput pad;
    pad.resetState();
    manager.setPortInput(0, &pad);
    pad.keys = KEY_X;
    manager.poll();
    manager.poll();
    // Two samples were queued and this takes one, so the flush has exactly one left to drop.
    manager.update();
    manager.flushFrames();
    EXPECT_EQ(pad.ring().size(), 0u);
    pad.keys = KEY_Y;
    step();
    // Had the old sample survived the flush, this step would have made KEY_X current and left
    // KEY_Y waiting in the queue.
    EXPECT_EQ(pad.held(), KEY_Y);
}

TEST_F(InputManagerTest, StopPortsStopsActivePortsOnce) {
    CountingInput a, b;
    a.resetState();
    manager.setPortInput(0, &a);
    manager.setPortInput(1, &b);  // never reset: inactive
    manager.stopPorts();
    manager.stopPorts();
    // The first stopPorts makes the input inactive, which is why the second call passes over it.
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(b.stops, 0);
    EXPECT_FALSE(a.active());
}

TEST_F(InputManagerTest, ShutdownReleasesDevicesAndPortsOnlyWhenStarted) {
    createInputDevices(manager);
    CountingInput pad;
    manager.setPortInput(0, &pad);
    manager.shutdown();
    EXPECT_EQ(manager.port(0), &pad);  // not started: nothing happens
    manager.setStarted(true);
    manager.shutdown();
    EXPECT_FALSE(manager.started());
    EXPECT_EQ(manager.port(0), nullptr);
    EXPECT_TRUE(manager.devicesOfKind(nq::input::DEVICE_KEYBOARD).empty());
}

TEST_F(InputManagerTest, CreatesTheKeyboardAndOneDevicePerSlot) {
    // No pad is plugged in here: the devices follow the slot count, not the controllers present.
    backend.slots = 3;
    createInputDevices(manager);
    EXPECT_EQ(manager.devicesOfKind(nq::input::DEVICE_KEYBOARD).size(), 1u);
    EXPECT_EQ(manager.devicesOfKind(nq::input::DEVICE_CONTROLLER).size(), 3u);
    EXPECT_TRUE(manager.devicesOfKind(2).empty());
    EXPECT_TRUE(manager.devicesOfKind(99).empty());
}

TEST(RDummyInput, SilentUnlessAgingIsOn) {
    RDummyInput dummy;
    dummy.resetState();
    EXPECT_FALSE(dummy.isActive());
    for (int i = 0; i < 20; ++i) {
        dummy.pollDevice();
        dummy.updateState();
        EXPECT_EQ(dummy.current(), InputFrame{});
    }
    dummy.setAging(true, true);
    EXPECT_TRUE(dummy.isActive());
    // The override supplies the keys in place of the random ones, which makes the next sample
    // predictable.
    dummy.setAgingOverride([] { return KEY_START; });
    dummy.pollDevice();
    dummy.updateState();
    EXPECT_EQ(dummy.held(), KEY_START);
}

TEST(RDummyInput, RandomAgingInputPressesOnlyItsKeys) {
    RDummyInput dummy;
    dummy.resetState();
    dummy.setAging(true, true);
    const KeyBits allowed = KEY_A | KEY_B | KEY_X | KEY_Y | KEY_L | KEY_R | KEY_D_UP | KEY_D_DOWN |
                            KEY_D_LEFT | KEY_D_RIGHT | KEY_A1_UP | KEY_A1_DOWN | KEY_A1_LEFT |
                            KEY_A1_RIGHT;
    KeyBits seen = 0;
    // Each sample holds only some of the keys, so the masks are gathered over many samples. The
    // comparison below then fails both for a key outside the set and for one of the 14 that never
    // came up.
    for (int i = 0; i < 2000; ++i) {
        dummy.pollDevice();
        dummy.updateState();
        seen |= dummy.held();
    }
    EXPECT_EQ(seen, allowed);
}

TEST(RNetInput, AppliesOnlyAssignedBitsAndSaneValues) {
    RNetInput net;
    net.resetState();
    InputFrame received;
    received.keys = 0xFFFFFFFF;
    received.pointerPressed = 7;
    received.stickX = std::numeric_limits<float>::quiet_NaN();
    received.stickY = -5.0f;
    received.axisU = std::numeric_limits<float>::infinity();
    received.axisR = 0.25f;
    received.pointerX = std::numeric_limits<std::int32_t>::min();
    received.pointerY = 640;
    net.setReceivedFrame(received);
    net.updateState();
    const InputFrame& now = net.current();
    // All 32 bits were received; the debug key and the unassigned bit 30 must not get through from
    // the network.
    EXPECT_EQ(now.keys, 0xFFFFFFFF & ~(KEY_DEBUG | 0x40000000u));
    EXPECT_EQ(now.pointerPressed, 1u);
    // Values that aren't finite become 0, while finite ones are clamped: -5 turns into -1 and 0.25
    // passes unchanged.
    EXPECT_EQ(now.stickX, 0.0f);
    EXPECT_EQ(now.stickY, -1.0f);
    EXPECT_EQ(now.axisU, 0.0f);
    EXPECT_EQ(now.axisR, 0.25f);
    // The smallest 32-bit integer has no positive counterpart, so a limit check that negates its
    // input would go wrong on it.
    EXPECT_EQ(now.pointerX, -RNetInput::kMaxPointerCoordinate);
    EXPECT_EQ(now.pointerY, 640);
    EXPECT_EQ(net.pointerPressedEdge(), 1u);
    net.resetState();
    // The reset has to clear the stored frame as well as the current one, or the next update would
    // apply old input again.
    EXPECT_EQ(net.receivedFrame(), InputFrame{});
}

}  // namespace
