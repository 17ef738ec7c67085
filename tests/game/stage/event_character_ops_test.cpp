/*
 * Drives the placement and scroll opcodes straight through runEventPlacementOp and
 * runEventScrollOp, with no sequence running. Each test fills an argument array, applies an opcode
 * and reads the result back from the character or from the shared stageField(). Distances go in as
 * hundredths of a unit, so 150 comes out as 1.5.
 */
#include "game/stage/event_character_ops.h"

#include <gtest/gtest.h>

#include "game/objects/character.h"
#include "game/stage/event_camera_ops.h"
#include "stage_test_support.h"

namespace {

class EventCharacterOps : public StageTest {
protected:
    LCharacter& make() {
        LCharacter* c =
            asCharacter(lookupObject(createCharacterById(1, 0, 0, 0, 0, 0, 0, 0, false, 1)));
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static LEventArgs args(std::initializer_list<std::int32_t> values) {
        // Words the list leaves out stay zero. The list must not be longer than LEventArgs, as the
        // copy does not check the length.
        LEventArgs a{};
        std::copy(values.begin(), values.end(), a.begin());
        return a;
    }
};

// A lane index from a sequence past the stage's lanes must not read past the lane table.
TEST_F(EventCharacterOps, LanePositionClampsToTheLastLane) {
    stageField().lanes = laneLayout(1);
    LCharacter& c = make();
    ASSERT_TRUE(runEventPlacementOp(c, 23, args({0, 150, -50, 200})));
    const LLaneTable& lanes = stageField().lanes;
    EXPECT_FLOAT_EQ(c.position.x, 1.5f);
    EXPECT_FLOAT_EQ(c.position.y, -0.5f);
    EXPECT_FLOAT_EQ(c.position.z, lanes.depths[lanes.count - 1]);
    // A negative index clamps to the other end, the first lane.
    runEventPlacementOp(c, 23, args({0, 0, 0, -3}));
    EXPECT_FLOAT_EQ(c.position.z, lanes.depths[0]);
}

TEST_F(EventCharacterOps, FacingPositionAndFlags) {
    LCharacter& c = make();
    runEventPlacementOp(c, 24, args({0, 100, 200, 300, 1}));
    EXPECT_TRUE(c.facingLeft());
    EXPECT_FLOAT_EQ(c.position.z, 3.0f);
    // Starts from the left facing that opcode 24 has just set, so the check fails if the opcode
    // does nothing.
    runEventPlacementOp(c, 16, args({0, 2}));
    EXPECT_FALSE(c.facingLeft());
    runEventPlacementOp(c, 34, args({0, 0}));
    EXPECT_EQ(c.charaFlags & (kCharaFreeMotion | kCharaFreeMotionNext),
              kCharaFreeMotion | kCharaFreeMotionNext);
    runEventPlacementOp(c, 29, args({0, 0}));
    EXPECT_EQ(c.charaFlags & kCharaFreeMotionNext, 0);
    // False tells the caller that the opcode was not handled here.
    EXPECT_FALSE(runEventPlacementOp(c, 25, args({})));  // an action: not placement
}

// Giving back without a save changes nothing; a save is given back once.
TEST_F(EventCharacterOps, ScrollRangeIsNarrowedAndGivenBack) {
    // Scroll limits and walls start out equal because opcode 52 moves both: -500 and 700 become -5
    // and 7.
    stageField().scrollLeft = stageField().leftWall = -30;
    stageField().scrollRight = stageField().rightWall = 30;
    LEventScrollSave save;
    runEventScrollOp(save, 53, args({}));
    EXPECT_FLOAT_EQ(stageField().scrollLeft, -30.0f);
    runEventScrollOp(save, 52, args({-500, 700}));
    EXPECT_FLOAT_EQ(stageField().scrollLeft, -5.0f);
    EXPECT_FLOAT_EQ(stageField().rightWall, 7.0f);
    runEventScrollOp(save, 53, args({}));
    EXPECT_FLOAT_EQ(stageField().scrollLeft, -30.0f);
    EXPECT_FLOAT_EQ(stageField().scrollRight, 30.0f);
    // A value unlike the saved -30, so a second give-back would show.
    stageField().scrollLeft = -1;
    runEventScrollOp(save, 53, args({}));
    EXPECT_FLOAT_EQ(stageField().scrollLeft, -1.0f);
}

}  // namespace
