#include "game/stage/stage_play_service.h"

#include <gtest/gtest.h>

#include "game/objects/character_upkeep.h"

// Leaving a mode forgets the burning, shocked and petrified marks its characters set; the
// darkness and poison marks and the bits the player-slot table owns stay.
TEST(StagePlayService, ClearStatusFlagsClearsTheBurnShockAndPetrifyMarks) {
    const std::uint8_t saved = stageFlagByte();
    stageFlagByte() = 0xFF;
    LStagePlayService stagePlay;
    stagePlay.clearStatusFlags();
    EXPECT_EQ(stageFlagByte(), 0xE3);
    stageFlagByte() = saved;
}
