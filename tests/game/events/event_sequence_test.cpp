/*
 * Runs small instruction tables, each row an opcode with its argument words, and checks what they
 * leave behind: the end instruction's result, the variables, the number of steps and the calls
 * logged by the host. The fixture steps the sequence first and the message window after it, as one
 * frame. Step counts matter because some instructions yield until a later step while others run on
 * within the same one.
 */
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include <algorithm>
#include <cstdint>

#include "event_test_support.h"
#include "game/events/event_sample_sequences.h"

namespace {

// Words that name variables 1 and 2; the tests read them back as variable(0) and variable(1).
constexpr std::uint32_t kVar1 = kEventWordVariable1, kVar2 = kEventWordVariable1 + 1;

class EventSequences : public ::testing::Test {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;

protected:
    RecordingEventHost host;
    LEventSequences seq{host};

    // The sequence is kept in a member because start receives its address and later steps come
    // after this function has returned. The span owns no instructions either, so the tables passed
    // in are static.
    void run(std::span<const LEventInstruction> table, std::array<std::int32_t, 4> args = {}) {
        sequence_ = LEventSequence{table};
        seq.start(&sequence_, args);
    }
    // Steps until the sequence ends; the number of steps it took.
    int stepToEnd(int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            seq.step();
            host.window.update({});
            if (!seq.running()) return n;
        }
        return -1;
    }
    bool called(const std::string& what) const {
        return std::find(host.calls.begin(), host.calls.end(), what) != host.calls.end();
    }

private:
    LEventSequence sequence_;
};

TEST_F(EventSequences, LabelsVariablesAndComparisonsBranch) {
    // Counts variable 1 up to the first start argument in a loop, then passes every comparison;
    // a wrong branch leaves -1.
    static constexpr LEventInstruction table[] = {
        {8, {kVar1, 0}},
        {0, {5}},
        {9, {kVar1, 1}},
        {4, {kVar1, kEventWordStartArg1, 5}},
        {3, {kVar1, 4, 90}},
        {5, {kVar1, 3, 6}},
        {1, {90}},
        {0, {6}},
        {6, {kVar1, 4, 7}},
        {1, {90}},
        {0, {7}},
        {7, {kVar1, 5, 90}},
        {2, {kVar1, 4, 8}},
        {1, {90}},
        {0, {8}},
        {10, {kVar1, 1}},
        {8, {kVar2, kEventWordPartyFirst}},
        {9, {5, 10}},  // not a variable: changes nothing
        {1, {91}},
        {0, {90}},
        {8, {kVar1, 0xFFFFFFFF}},
        {0, {91}},
        {81, {kVar1}},
    };
    // With 4 as the start argument, opcode 4 jumps back at 1, 2 and 3 and falls through at 4. The
    // comparisons then see 4, and the subtraction leaves the 3 that is reported. None of this
    // yields, so one step does it all.
    run(table, {4, 0, 0, 0});
    EXPECT_EQ(stepToEnd(), 1);
    EXPECT_EQ(seq.lastResult(), 3);
    EXPECT_EQ(seq.variable(1), 7);
    EXPECT_EQ(seq.evaluate(5), 5);
    EXPECT_EQ(seq.evaluate(kEventWordPlayType), 2);
    EXPECT_EQ(seq.evaluate(kEventWordLanguage), 0);
}

// Sums and differences past the 32-bit bounds wrap around like the words themselves (no
// overflow of a signed sum).
TEST_F(EventSequences, ArithmeticWrapsAtTheWordBounds) {
    static constexpr LEventInstruction table[] = {
        {8, {kVar1, kEventWordStartArg1}},      {9, {kVar1, 1}},
        {8, {kVar2, kEventWordStartArg1 + 1}},  {10, {kVar2, 1}},
        {10, {kVar2, kEventWordStartArg1 + 1}}, {81, {kVar1}}};
    // Variable 1 wraps from INT32_MAX to INT32_MIN. Variable 2 goes from INT32_MIN to INT32_MAX,
    // and taking INT32_MIN from that wraps to -1.
    run(table, {INT32_MAX, INT32_MIN, 0, 0});
    stepToEnd();
    EXPECT_EQ(seq.lastResult(), INT32_MIN);
    EXPECT_EQ(seq.variable(1), -1);  // INT32_MIN - 1 - INT32_MIN
}

TEST_F(EventSequences, MissingLabelLandsOnTheEndInstruction) {
    static constexpr LEventInstruction table[] = {{1, {42}}, {8, {kVar1, 9}}, {81, {5}}};
    // No row defines label 42, so the jump passes over the assignment and stops at the end row,
    // which still reports its 5.
    run(table);
    stepToEnd();
    EXPECT_EQ(seq.lastResult(), 5);
    EXPECT_EQ(seq.variable(0), 0);
}

// Jump targets are evaluated: a variable or a start argument can name the label.
TEST_F(EventSequences, JumpTargetsReadVariablesAndStartArguments) {
    static constexpr LEventInstruction table[] = {
        {8, {kVar2, 1}}, {8, {kVar1, 20}}, {1, {kVar1}}, {0, {30}},
        {8, {kVar2, 3}}, {1, {99}},        {0, {20}},    {2, {kVar1, 20, kEventWordStartArg1}},
        {8, {kVar2, 2}}, {81, {kVar2}}};
    // Variable 1 holds 20, so the first jump reaches label 20; there 20 equals 20 and the start
    // argument leads to label 30, which sets 3. The missing label 99 then leads to the end row. A
    // failed first jump would report 1, and falling through at label 20 would report 2.
    run(table, {30, 0, 0, 0});
    stepToEnd();
    EXPECT_EQ(seq.lastResult(), 3);
}

TEST_F(EventSequences, VariablesSurviveBetweenSequencesButOnlyEightCanBeWritten) {
    static constexpr LEventInstruction table[] = {{8, {kEventWordVariable1 + 7, 11}},
                                                  {8, {kEventWordVariable1 + 8, 12}},
                                                  {8, {kEventWordStartArg1, 13}},
                                                  {81, {0}}};
    run(table);
    stepToEnd();
    static constexpr LEventInstruction second[] = {{81, {kEventWordVariable1 + 7}}};
    run(second);
    stepToEnd();
    // Word +7 is the eighth and last writable variable, and its 11 outlives the first sequence.
    // The writes to the word after it and to the start argument change nothing.
    EXPECT_EQ(seq.lastResult(), 11);
    EXPECT_EQ(seq.evaluate(kEventWordStartArg1), 0);
}

TEST_F(EventSequences, DelaysAndObjectWaitsCostSteps) {
    static constexpr LEventInstruction delay[] = {{11, {3}}, {81, {0}}};
    run(delay);
    EXPECT_EQ(stepToEnd(), 5);  // the delay's own step, three waiting steps, the end

    // An object already gone costs one step; a wait of 0 steps waits 300.
    static constexpr LEventInstruction wait[] = {{17, {2, 0}}, {81, {0}}};
    run(wait);
    EXPECT_EQ(stepToEnd(), 2);
    // The host gives slot 2 the handle 102, so the object now stays alive and only the step limit
    // ends the wait. The wait's own step counts towards the limit: 300 + 1 for the end, then 4 +
    // 1. The delay above instead waits after its own step.
    host.liveObjects = {102};
    run(wait);
    EXPECT_EQ(stepToEnd(), 301);
    static constexpr LEventInstruction shortWait[] = {{17, {2, 4}}, {81, {0}}};
    run(shortWait);
    EXPECT_EQ(stepToEnd(), 5);
}

// A table that loops without ever yielding must not hang the step.
TEST_F(EventSequences, RunawayLoopEndsTheSequenceAfterTheStepCap) {
    static constexpr LEventInstruction table[] = {{0, {1}}, {9, {kVar1, 1}}, {1, {1}}, {81, {0}}};
    run(table);
    EXPECT_EQ(stepToEnd(), 1);
    EXPECT_FALSE(seq.running());
    // A round takes more than one instruction for each addition, so the count stays below the cap
    // on instructions.
    EXPECT_GT(seq.variable(0), 0);
    EXPECT_LT(seq.variable(0), kEventStepInstructionCap);
}

TEST_F(EventSequences, TableWithoutEndInstructionEnds) {
    static constexpr LEventInstruction table[] = {{8, {kVar1, 1}}, {1, {77}}};
    run(table);
    EXPECT_EQ(stepToEnd(), 1);
}

TEST_F(EventSequences, WorldOperationsReachTheHost) {
    static constexpr LEventInstruction table[] = {
        {39, {2}},
        {40, {1}},
        {42, {1250}},
        {25, {1, 40, 300, 0, 2, 30}},       // glide
        {26, {1, 500, 0, 80, 1}},           // walk
        {28, {1, 200, 0, 0, 100, 100, 0}},  // jump to
        {12, {255, 3}},                     // no such character: nothing
        {48, {0, 30}},
        {64, {4}},
        {66, {8}},
        {67, {8}},
        {68, {2}},
        {65},
        {70, {5, 6, 0, 1}},
        {81, {0}},
    };
    run(table);
    EXPECT_EQ(stepToEnd(), 5);  // music, narration, music fade and the movie yield
    // The first line and the last three come from the sequence's beginning and end, not from a
    // table row. Character lines show handle 101 for slot 1, and opcode 12 leaves no line because
    // slot 255 gives handle 0. The fade row has no arguments and still asks for 30 frames.
    const std::vector<std::string> expected = {"hud 0",
                                               "camera 39 2",
                                               "camera 40 1",
                                               "camera 42 1250",
                                               "chara 25 101 40 300 0",
                                               "chara 26 101 500 0 80",
                                               "chara 28 101 200 0 0",
                                               "screen 48 0 30",
                                               "music 4",
                                               "se 8",
                                               "stopSe 8",
                                               "voice 2",
                                               "fadeMusic 30",
                                               "progress 70 5",
                                               "hud 1",
                                               "idle",
                                               "releasePortraits"};
    EXPECT_EQ(host.calls, expected);
}

TEST_F(EventSequences, EndLeavesPortraitsItDidNotMake) {
    // With layers already there, the host's create call returns false, so the sequence does not
    // own them and must leave them alone.
    host.portraitsExist = true;
    static constexpr LEventInstruction table[] = {{54, {1, 2, 3}}, {81, {0}}};
    run(table);
    stepToEnd();
    EXPECT_TRUE(called("portrait 1 2 3"));
    EXPECT_FALSE(called("releasePortraits"));
}

TEST_F(EventSequences, RestartKeepsTheDutyToReleasePortraits) {
    static constexpr LEventInstruction table[] = {{11, {5}}, {81, {0}}};
    run(table);
    // One step puts the first run into its delay, with its portrait layers made. The second start
    // finds them existing and is told it made none, yet the release is still owed.
    seq.step();
    run(table);
    stepToEnd();
    EXPECT_TRUE(called("releasePortraits"));
    EXPECT_FALSE(host.portraitsExist);
}

// Drives the sample stage's start sequence, answering its question with the given list row.
class Stage1StartSequence : public EventSequences, public ::testing::WithParamInterface<int> {};

TEST_P(Stage1StartSequence, AsksAndAnswers) {
    const int wanted = GetParam();
    seq.start(&kStage1StartSequence, {});
    std::u16string lastText;
    for (int n = 0; n < 2000 && seq.running(); ++n) {
        seq.step();
        LMenuKeys keys;
        const LMessageState state = host.window.state();
        // Rows count from 1 and the cursor from 0, so Down is pressed until cursor + 1 equals the
        // wanted row. In the other cases A is pressed on every third step, which gets through the
        // messages and confirms the row.
        if (state == LMessageState::List && host.window.listCursor() + 1 < wanted)
            keys.pressed = KEY_DOWN;
        else if (n % 3 == 0)
            keys.pressed = KEY_A;
        host.window.update(keys);
        // Keeps the last text that was not empty, since the recorder's text is emptied when the
        // message is cleared.
        if (!host.output.shown.empty()) lastText = host.output.shown;
    }
    ASSERT_FALSE(seq.running());
    EXPECT_TRUE(called("portrait " + std::to_string(kGuidePortraitSlot) + " 1 1"));
    EXPECT_TRUE(called("hideAllPortraits"));
    EXPECT_TRUE(called("releasePortraits"));
    EXPECT_EQ(host.window.answer(), -1);  // the last message asked nothing
    EXPECT_EQ(lastText, wanted == 1 ? u"Let's go!" : u"Take your time.");
    EXPECT_FALSE(host.window.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Answers, Stage1StartSequence, ::testing::Values(1, 2));

}  // namespace
