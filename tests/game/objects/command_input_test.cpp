#include "game/objects/command_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    KeyBits held, pressed;
};

// Runs a sequence over pad steps and answers the done byte after each.
std::vector<int> run(int sequence, const std::vector<Step>& steps) {
    CommandRecord record;
    std::vector<int> done;
    for (const Step& s : steps) {
        matchCommandInput({s.held, s.pressed, 0}, record, sequence);
        done.push_back(record.done);
    }
    return done;
}

std::vector<Step> idle(int n) {
    return std::vector<Step>(std::size_t(n), Step{0, 0});
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CommandInput, DoubleTapCompletesWithinTheLimit) {
    EXPECT_EQ(run(0, {{0, KEY_B}, {0, 0}, {0, KEY_B}}), (std::vector<int>{0, 0, 1}));
    // Too slow: 20 steps after the first press the attempt restarts.
    const std::vector<int> slow =
        run(0, std::vector<Step>{{0, KEY_B}} + idle(20) + std::vector<Step>{{0, KEY_B}});
    EXPECT_EQ(slow.back(), 0);
    // Done stays 1 until the next attempt's first step times out (20 steps).
    const std::vector<int> after = run(0, std::vector<Step>{{0, KEY_B}, {0, KEY_B}} + idle(20));
    EXPECT_EQ(after[1], 1);
    EXPECT_EQ(after[20], 1);
    EXPECT_EQ(after[21], 0);
}

TEST(CommandInput, CancelButtonRestarts) {
    // Sequence 9: down, down (cancel up).
    EXPECT_EQ(run(9, {{0, KEY_DOWN}, {0, KEY_DOWN}}).back(), 1);
    EXPECT_EQ(run(9, {{0, KEY_DOWN}, {0, KEY_UP}, {0, KEY_DOWN}}).back(), 0);
    // Sequence 8: right, right (cancel left): left in the same step as the second right cancels.
    EXPECT_EQ(run(8, {{0, KEY_RIGHT}, {0, KEY_RIGHT | KEY_LEFT}}).back(), 0);
}

TEST(CommandInput, ReleaseThenHold) {
    // Sequence 1: X not held, then X held, each within 4 steps.
    EXPECT_EQ(run(1, {{0, 0}, {KEY_X, KEY_X}}).back(), 1);
    EXPECT_EQ(run(1, {{KEY_X, 0}, {KEY_X, 0}, {KEY_X, 0}}).back(), 0);
    EXPECT_EQ(run(1, std::vector<Step>{{0, 0}} + idle(4) + std::vector<Step>{{KEY_X, 0}}).back(),
              0);
}

TEST(CommandInput, TablesAndRanges) {
    EXPECT_EQ(commandButton(5), KEY_B);
    EXPECT_EQ(commandButton(9), 0u);
    EXPECT_EQ(commandSequences()[6][1].button, 1);  // down, up
    CommandRecord record;
    matchCommandInput({0, KEY_B, 0}, record, 11);  // no such sequence
    EXPECT_EQ(record.frames, 0);
    record.step = 7;  // a damaged record restarts
    matchCommandInput({0, KEY_B, 0}, record, 0);
    EXPECT_EQ(record.step, 1);
}

}  // namespace
