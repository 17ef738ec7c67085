/*
 * Runs short instruction tables through LEventSequences on a stage host and checks where each
 * opcode ends up. Placement changes the named character, other character opcodes reach
 * characterAction, and music goes to the installed stage command host.
 */
#include <gtest/gtest.h>

#include "event_host_test_support.h"
#include "game/objects/character.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "stage_test_support.h"

namespace {

class EventHostStage : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        setStageCommandHost(&commands);
    }
    // Uninstalls the command host while the member it points to is still alive, then lets the base
    // fixture tear down.
    void TearDown() override {
        setStageCommandHost(nullptr);
        StageTest::TearDown();
    }
    MusicHost commands;
    TestEventHost host;
    // Declared after host, which it is constructed with.
    LEventSequences seq{host};
};

TEST_F(EventHostStage, NamedCharactersTakePlacementOrActions) {
    const ObjectHandle h = createCharacterById(1, 0, 0, 0, 0, 0, 0, 0, false, 1);
    ASSERT_TRUE(stageGroups().setNamedObject(3, h));
    // Opcode 35 puts slot 3 at x 100 / 100 = 1, 25 is recorded as an action, 26 names the unset
    // slot 4 and is dropped, 64 asks for music 7 and 81 ends the table.
    static constexpr LEventInstruction table[] = {
        {35, {3, 100, 0, 200}}, {25, {3, 1, 500, 0, 0, 10}}, {26, {4, 100}}, {64, {7}}, {81, {0}}};
    const LEventSequence sequence{table};
    seq.start(&sequence, {});
    seq.step();
    seq.step();
    EXPECT_FALSE(seq.running());
    EXPECT_FLOAT_EQ(asCharacter(lookupObject(h))->position.x, 1.0f);
    EXPECT_EQ(host.actions, std::vector<int>{25});  // slot 4 names nothing
    EXPECT_EQ(commands.music, std::vector<int>{7});
}

// A scroll range narrowed by one sequence and never given back is not restored by the next.
TEST_F(EventHostStage, EachSequenceStartsWithoutASavedScrollRange) {
    stageField().scrollLeft = stageField().leftWall = -30;
    stageField().scrollRight = stageField().rightWall = 30;
    static constexpr LEventInstruction narrow[] = {{52, {static_cast<std::uint32_t>(-500), 700}},
                                                   {81, {0}}};
    static constexpr LEventInstruction giveBack[] = {{53}, {81, {0}}};
    const LEventSequence first{narrow}, second{giveBack};
    seq.start(&first, {});
    seq.step();
    // Starting again must forget the first sequence's save, so opcode 53 finds nothing to give
    // back and -5 to 7 stays.
    seq.start(&second, {});
    seq.step();
    EXPECT_FLOAT_EQ(stageField().scrollLeft, -5.0f);
    EXPECT_FLOAT_EQ(stageField().scrollRight, 7.0f);
}

}  // namespace
