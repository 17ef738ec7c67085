#include "game/stage/stage_play_service.h"

#include <gtest/gtest.h>

#include "game/objects/character_upkeep.h"
#include "game/objects/stage_world.h"

// Leaving a mode forgets the burning, shocked and petrified marks its characters set; the
// darkness and poison marks and the bits the player-slot table owns stay.
TEST(StagePlayService, ClearStatusFlagsClearsTheBurnShockAndPetrifyMarks) {
    LStageWorld world;
    const std::uint8_t saved = stageWorld().flags;
    stageWorld().flags = 0xFF;
    LStagePlayService stagePlay;
    stagePlay.clearStatusFlags();
    EXPECT_EQ(stageWorld().flags, 0xE3);
    stageWorld().flags = saved;
}
