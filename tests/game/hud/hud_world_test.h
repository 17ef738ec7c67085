// The fixture of the heads-up-display tests that make characters: a stage world made first and
// dropped last, and the test host installed for each test, with the world's objects and the stage
// groups cleared before and after. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include "game/objects/stage_world.h"
#include "hud_test_support.h"

class HudWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearHudWorld();
        setHudHost(&host);
    }
    void TearDown() override {
        setHudHost(nullptr);
        clearHudWorld();
    }

    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;
    TestHudHost host;
};
