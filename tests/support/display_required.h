// Tests that need a window or an OpenGL context skip where none can be made, as on a machine
// without a display. The test script sets AMBRELLE_REQUIRE_DISPLAY=1: it always runs them on a
// virtual display, so there a missing window or context is a fault and the test fails instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool isDisplayRequired() {
    const char* value = std::getenv("AMBRELLE_REQUIRE_DISPLAY");
    return value && *value && std::strcmp(value, "0") != 0;
}

inline ::testing::TestPartResult::Type missingDisplayResult() {
    return isDisplayRequired() ? ::testing::TestPartResult::kFatalFailure
                               : ::testing::TestPartResult::kSkip;
}

// Like GTEST_SKIP(), but a failure when a display is required; streams a reason the same way:
//   if (!window) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "no window: " << error;
#define SKIP_OR_FAIL_WITHOUT_DISPLAY() return GTEST_MESSAGE_("", missingDisplayResult())
