#include "game/app/game_sound_service.h"

#include <gtest/gtest.h>

#include "game_app_fixture.h"

namespace game_app_test {
namespace {

// The installed sound plays the menus' sounds from the application's set-up to its tear-down,
// and hands the menus back to the silent stand-in afterwards.
TEST_F(GameAppTest, GameSoundServicePlaysTheMenusWhileTheApplicationRuns) {
    LMenuSounds* before = &menuSounds();
    EXPECT_NE(before, &initial_->sound);
    start();
    EXPECT_EQ(&menuSounds(), &initial_->sound);
    app_->stop();
    EXPECT_EQ(&menuSounds(), before);
}

}  // namespace
}  // namespace game_app_test
