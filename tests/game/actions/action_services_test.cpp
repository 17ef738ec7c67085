// The common actions' services are the stage's: until the program installs them, their first use
// stops the program and names them, rather than answering "no" unseen.
#include <gtest/gtest.h>

#include "game/actions/action_services.h"

namespace {

TEST(ActionServicesDeathTest, UseBeforeInstallingStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setActionServices(nullptr);
    EXPECT_DEATH(actionServices(), "LActionServices is used before it is installed");
}

}  // namespace
