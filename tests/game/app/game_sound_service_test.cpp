#include "game/app/game_sound_service.h"

#include <gtest/gtest.h>

#include "game_app_fixture.h"

namespace game_app_test {
namespace {

// The installed sound plays the menus' sounds from the application's set-up to its tear-down;
// afterwards no menu sounds are installed, and using them would stop the program.
TEST_F(GameAppTest, GameSoundServicePlaysTheMenusWhileTheApplicationRuns) {
    EXPECT_EQ(installedMenuSounds(), nullptr);
    start();
    EXPECT_EQ(&menuSounds(), &initial_->sound);
    app_->stop();
    EXPECT_EQ(installedMenuSounds(), nullptr);
}

TEST(MenuSoundsDeathTest, UseBeforeInstallingStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(menuSounds(), "LMenuSounds is used before it is installed");
}

}  // namespace
}  // namespace game_app_test
