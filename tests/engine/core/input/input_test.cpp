#include "engine/core/input/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A port object whose every capture is the sample the test sets.
class ScriptedInput : public RInput {
public:
    void captureFrame(InputFrame& out, const InputFrame& previous) override {
        out = next;
        seenPrevious.push_back(previous);
    }
    InputFrame next;
    std::vector<InputFrame> seenPrevious;
};

// Holds the bits for the given number of steps; returns the steps at which the mask fired.
std::vector<int> firingSteps(ScriptedInput& input, KeyBits bits, int steps,
                             KeyBits (RInput::*mask)() const) {
    std::vector<int> fired;
    input.next.keys = bits;
    for (int step = 0; step < steps; ++step) {
        input.pollDevice();
        input.updateState();
        if ((input.*mask)() & bits) fired.push_back(step);
    }
    return fired;
}

TEST(RInput, HeldKeyRepeatsAfterDelayThenAtInterval) {
    ScriptedInput input;
    input.resetState();
    EXPECT_EQ(firingSteps(input, KEY_A, 40, &RInput::repeated), (std::vector<int>{0, 30, 36}));
}

TEST(RInput, FastRepeatShortensItsWait) {
    ScriptedInput input;
    input.resetState();
    const std::vector<int> fired = firingSteps(input, KEY_D_UP, 90, &RInput::repeatedFast);
    std::vector<int> expected = {0, 30, 36, 42, 48, 54, 60, 66, 69, 72, 75, 78, 81, 84};
    for (int step = 85; step < 90; ++step) expected.push_back(step);
    EXPECT_EQ(fired, expected);
}

// Catches a repeat table that gives the stick clicks, confirm or cancel a slot.
TEST(RInput, NonRepeatingBitsAppearOnlyWhenPressed) {
    ScriptedInput input;
    input.resetState();
    const KeyBits neverRepeat = KEY_L3 | KEY_R3 | KEY_CONFIRM | KEY_CANCEL | 0x40000000;
    input.next.keys = neverRepeat;
    for (int step = 0; step < 40; ++step) {
        input.pollDevice();
        input.updateState();
        EXPECT_EQ(input.repeated(), 0u) << step;
        EXPECT_EQ(input.repeatedFast(), 0u) << step;
        EXPECT_EQ(input.pressed(), step == 0 ? neverRepeat : 0u) << step;
    }
}

TEST(RInput, ReleaseResetsBothRepeatCounters) {
    ScriptedInput input;
    input.resetState();
    firingSteps(input, KEY_B, 35, &RInput::repeated);  // into the fast part of both schedules
    input.next.keys = 0;
    input.pollDevice();
    input.updateState();
    EXPECT_EQ(input.released(), KEY_B);
    EXPECT_EQ(firingSteps(input, KEY_B, 7, &RInput::repeated), (std::vector<int>{0}));
}

TEST(RInput, SixthSampleBeforeAnUpdateIsDropped) {
    ScriptedInput input;
    input.resetState();
    for (KeyBits i = 1; i <= 6; ++i) {
        input.next.keys = i;
        input.pollDevice();
    }
    EXPECT_EQ(input.ring().size(), 5u);
    // Each capture saw the newest queued sample as its previous one.
    EXPECT_EQ(input.seenPrevious[3].keys, 3u);
    for (KeyBits i = 1; i <= 5; ++i) {
        input.updateState();
        EXPECT_EQ(input.held(), i);
    }
    input.updateState();  // nothing queued: the last sample stays in force
    EXPECT_EQ(input.held(), 5u);
    EXPECT_EQ(input.pressed(), 0u);
}

TEST(RInput, FlushEmptiesTheQueueAndFreesItsSlots) {
    ScriptedInput input;
    input.resetState();
    for (int i = 0; i < 5; ++i) input.pollDevice();
    input.flushFrames();
    EXPECT_EQ(input.ring().size(), 0u);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(input.ring().push(InputFrame{}));
}

TEST(RInput, PointerEdgesFollowThePressedWord) {
    ScriptedInput input;
    input.resetState();
    const std::uint32_t script[] = {0, 1, 1, 0};
    const std::uint32_t down[] = {0, 1, 0, 0};
    const std::uint32_t up[] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        input.next.pointerPressed = script[i];
        input.pollDevice();
        input.updateState();
        EXPECT_EQ(input.pointerPressedEdge(), down[i]) << i;
        EXPECT_EQ(input.pointerReleasedEdge(), up[i]) << i;
    }
}

TEST(RInput, ResetStateClearsEverythingAndActivates) {
    ScriptedInput input;
    EXPECT_FALSE(input.active());
    input.resetState();
    input.setAging(true, true);
    input.setCaptureHook([](InputFrame&) {});
    input.setRepeatTiming(2, 1);
    firingSteps(input, KEY_A, 3, &RInput::repeated);
    input.resetState();
    EXPECT_TRUE(input.active());
    EXPECT_EQ(input.held(), 0u);
    EXPECT_EQ(input.repeated(), 0u);
    EXPECT_FALSE(input.aging());
    EXPECT_EQ(input.captureHook(), nullptr);
    // The default timing is back: the next repeat of a held key is 30 steps away.
    EXPECT_EQ(firingSteps(input, KEY_A, 31, &RInput::repeated), (std::vector<int>{0, 30}));
}

}  // namespace
