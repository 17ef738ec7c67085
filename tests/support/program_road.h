// A road through the shipped program as a player walks it: the program runs at its own pace in
// a test folder of its own, keys go in as a player's, and the program's reports of its steps,
// modes and stages say which screen shows and bound every wait in the program's steps, so a road
// takes as many of the game's steps on a slow machine as on a fast one.
//
//   class MyRoad : public ProgramRoad {};
//   TEST_F(MyRoad, ...) {
//       ASSERT_TRUE(program_.start({}));
//       ASSERT_TRUE(settledIn(kTitleMode));
//       ASSERT_TRUE(tapUntilMode("Return", kPlayModesMode, 4));
//   }
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "support/display_required.h"
#include "support/program_driver.h"

class ProgramRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }

    long step() const { return program_.progress().step; }
    int mode() const { return program_.progress().mode; }
    int stage() const { return program_.progress().stage; }

    // Polls until done holds, while the program runs and takes at most `steps` of its steps. A
    // program that reports no step for two minutes has stalled: the wait fails and says where.
    bool within(long steps, const std::function<bool()>& done) {
        using Clock = std::chrono::steady_clock;
        constexpr auto kStall = std::chrono::minutes(2);
        long from = -1, last = -1;
        Clock::time_point moved = Clock::now();
        while (program_.running()) {
            if (done()) return true;
            const long now = step();
            if (from < 0) from = now;
            if (now - from > steps) return false;
            if (now != last) {
                last = now, moved = Clock::now();
            } else if (Clock::now() - moved > kStall) {
                ADD_FAILURE() << "the program reported no step for two minutes, at its step " << now
                              << " in mode " << mode();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Lets the program take `steps` steps.
    void pass(long steps) {
        within(steps, [] { return false; });
    }
    // Taps the key until the mode is reported, each tap given `steps` steps to lead there.
    bool tapUntilMode(const char* key, int wanted, int tries, long steps = 120) {
        for (int i = 0; i < tries && program_.running(); ++i) {
            if (mode() == wanted) return true;
            if (!program_.tapKey(key)) return false;
            if (within(steps, [&] { return mode() == wanted; })) return true;
        }
        return mode() == wanted;
    }
    // A mode's screen once its fade-in has passed.
    bool settledIn(int wanted, long steps = 3000) {
        if (!within(steps, [&] { return mode() == wanted; })) return false;
        pass(60);
        return mode() == wanted;
    }

    ProgramDriver program_{ProgramDriver::testFolder()};
};
