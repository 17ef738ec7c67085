/*
 * Drives the dialog flows one step at a time with made-up keys and checks cursor, redraw flag,
 * sounds and the result given to the listener. A flow without choices first sits through a wait in
 * which keys do nothing, while a choice dialog takes keys from its first step. A decision or an
 * automatic close takes effect one step later, when step() returns 1 and a choice is reported. The
 * last tests cover the arithmetic that picks the top row of a scrolling list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/app/dialog_flow.h"
#include "game/app/dialog_listeners.h"
#include "game/app/list_scroll_top.h"
#include "game/app/menu_sounds.h"

namespace {

class RecordingListener : public LVoskDialogListener {
public:
    std::vector<int> results;
    // The count of frames shown starts at 0, so the default of -1 never matches.
    int closeAt = -1;  // framesShown at which shouldClose answers true
    void onResult(std::int32_t choice) override { results.push_back(choice); }
    bool shouldClose(std::int32_t framesShown) override { return framesShown == closeAt; }
};

class RecordingSounds : public LMenuSounds {
public:
    std::vector<int> played;
    void playSoundEffect(int id) override { played.push_back(id); }
};

class DialogFlow : public ::testing::Test {
protected:
    RecordingListener listener;
    RecordingSounds sounds;
    void SetUp() override { setMenuSounds(&sounds); }
    // The recorder is a member of the fixture and dies with it, so the global pointer must not
    // keep it.
    void TearDown() override { setMenuSounds(nullptr); }

    // The first field carries new presses. hold() leaves it 0, which is how the flow tells a
    // repeated key from a fresh one.
    static LDialogKeys press(KeyBits k) { return {k, k, k}; }
    static LDialogKeys hold(KeyBits k) { return {0, k, k}; }
    // Steps with no keys; the number of steps until the flow ends, or -1.
    template <class Flow>
    static int stepsToEnd(Flow& flow, int limit = 200) {
        // The limit of 200 lies well above the longest expected run of 73 steps, so -1 stands for
        // a flow that does not close by itself.
        for (int n = 1; n <= limit; ++n)
            if (flow.step({}) == 1) return n;
        return -1;
    }
};

TEST_F(DialogFlow, MessageIgnoresKeysForElevenStepsThenCloses) {
    LVoskDialogFlow flow(&listener, 0, -1, 0, 0);
    // The eleven steps are the one that sets the wait and the ten that wait. KEY_A is pressed in
    // each and must not close the message.
    for (int n = 0; n < 11; ++n) EXPECT_EQ(flow.step(press(KEY_A)), 0);
    EXPECT_EQ(flow.state(), 1);
    EXPECT_EQ(flow.step({}), 0);
    EXPECT_EQ(flow.step(press(KEY_B)), 0);
    EXPECT_EQ(flow.step({}), 1);
    EXPECT_EQ(sounds.played, std::vector<int>{3});
    EXPECT_TRUE(listener.results.empty());  // a message never reports
}

// For 60 without choices, framesShown is 0 on step 12 and 60 on step 72, and the end is reported
// on step 73.
struct AutoCloseCase {
    int autoClose;
    int choices;
    int steps;  // until the flow ends by itself; -1 never
};

class DialogAutoClose : public DialogFlow, public ::testing::WithParamInterface<AutoCloseCase> {};

TEST_P(DialogAutoClose, ClosesOnTheStepFramesShownReachesIt) {
    const AutoCloseCase c = GetParam();
    // There is no listener here, so the flow must manage without one; closing by itself also makes
    // no sound.
    LVoskDialogFlow flow(nullptr, 0, c.autoClose, 0, c.choices);
    EXPECT_EQ(stepsToEnd(flow), c.steps);
    EXPECT_TRUE(sounds.played.empty());
}

// Step 1 sets the wait, 10 waiting steps, framesShown 0 on step 12, the end reported a step later.
INSTANTIATE_TEST_SUITE_P(Cases, DialogAutoClose,
                         ::testing::Values(AutoCloseCase{-1, 0, -1}, AutoCloseCase{0, 0, 13},
                                           AutoCloseCase{60, 0, 73},
                                           AutoCloseCase{0, 3, -1}));  // ignored with choices

TEST_F(DialogFlow, MessageDialogNeverClosesByItselfWithAutoCloseZero) {
    LMessageDialogFlow never(nullptr, 0, 0, 0, 0, 0);
    EXPECT_EQ(stepsToEnd(never), -1);
    LMessageDialogFlow sixty(nullptr, 0, 60, 0, 0, 0);
    EXPECT_EQ(stepsToEnd(sixty), 73);
    // Only -1 and 0 mean never: any other value counts, a negative one is reached at once.
    LMessageDialogFlow negative(nullptr, 0, -5, 0, 0, 0);
    EXPECT_EQ(stepsToEnd(negative), 13);
}

TEST_F(DialogFlow, CursorWrapsOnlyOnANewPress) {
    // The auto-close value of 42 has no effect because the dialog has choices.
    LVoskDialogFlow flow(&listener, 0, 42, 0, 3);
    EXPECT_TRUE(flow.takeRedraw());  // shown from the first step
    flow.step(press(KEY_UP));
    EXPECT_EQ(flow.cursor(), 2);
    flow.step(hold(KEY_UP));
    flow.step(hold(KEY_UP));
    flow.step(hold(KEY_UP));
    EXPECT_EQ(flow.cursor(), 0);  // holding stops at row 0
    flow.step(press(KEY_DOWN));
    flow.step(hold(KEY_DOWN));
    flow.step(hold(KEY_DOWN));
    EXPECT_EQ(flow.cursor(), 2);
    flow.step(press(KEY_DOWN));
    EXPECT_EQ(flow.cursor(), 0);
    // Right goes to the last row and left to the first, and a held key is enough for both.
    flow.step(hold(KEY_RIGHT));
    EXPECT_EQ(flow.cursor(), 2);
    flow.step(hold(KEY_LEFT));
    EXPECT_EQ(flow.cursor(), 0);
    // Eight of the ten key steps so far moved the cursor. The third held up and the second held
    // down stayed at an end and made no sound.
    EXPECT_EQ(sounds.played, std::vector<int>(8, 1));
    flow.step(press(KEY_DOWN));
    EXPECT_TRUE(flow.takeRedraw());
    // Taking the redraw clears it, so a second call without a step in between answers false.
    EXPECT_FALSE(flow.takeRedraw());
}

struct DecideCase {
    KeyBits key;
    int result, sound;
};

class DialogDecide : public DialogFlow, public ::testing::WithParamInterface<DecideCase> {};

TEST_P(DialogDecide, ReportsOnTheStepAfterTheKey) {
    // The cursor starts on row 1, which is why KEY_A reports 1. KEY_X is passed in as an
    // additional cancel key and acts like KEY_B: result -1 and sound 3.
    LVoskDialogFlow flow(&listener, 1, -1, KEY_X, 3);
    EXPECT_EQ(flow.step(press(GetParam().key)), 0);
    EXPECT_EQ(sounds.played, std::vector<int>{GetParam().sound});
    EXPECT_TRUE(listener.results.empty());
    EXPECT_EQ(flow.step({}), 1);
    EXPECT_EQ(listener.results, std::vector<int>{GetParam().result});
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogDecide,
                         ::testing::Values(DecideCase{KEY_A, 1, 2}, DecideCase{KEY_B, -1, 3},
                                           DecideCase{KEY_X, -1, 3}));

TEST_F(DialogFlow, ListenerClosesAChoiceDialogAsCancelled) {
    listener.closeAt = 2;
    LVoskDialogFlow flow(&listener, 9, -1, 0, 12);  // more than eight choices are cut
    EXPECT_EQ(flow.choiceCount(), kVoskDialogMaxChoices);
    EXPECT_EQ(flow.cursor(), kVoskDialogMaxChoices - 1);
    // Without the opening wait framesShown is 0 on step 1 and 2 on step 3, so the end comes on
    // step 4.
    EXPECT_EQ(stepsToEnd(flow), 4);
    EXPECT_EQ(listener.results, std::vector<int>{-1});
}

TEST_F(DialogFlow, MessageListPagesAndScrolls) {
    // The list has 16 rows with 5 visible, so the top row can be at most 16 - 5 = 11.
    LMessageDialogFlow flow(&listener, 0, -1, 0, 16, 5);
    for (int n = 0; n < 11; ++n) flow.step({});
    ASSERT_TRUE(flow.takeRedraw());
    EXPECT_EQ(flow.topRow(), 0);
    flow.step(press(KEY_B));  // does not cancel this list
    EXPECT_EQ(flow.state(), 110);
    // Each held right moves the cursor one page of 5 rows: 0, 5, 10.
    flow.step(hold(KEY_RIGHT));
    flow.step(hold(KEY_RIGHT));
    ASSERT_TRUE(flow.takeRedraw());
    EXPECT_EQ(flow.cursor(), 10);
    EXPECT_EQ(flow.topRow(), 10);
    flow.step(press(KEY_DOWN));
    flow.takeRedraw();
    // From row 11 a full page would reach 16, so the cursor stops on the last row, 15.
    flow.step(hold(KEY_RIGHT));
    ASSERT_TRUE(flow.takeRedraw());
    EXPECT_EQ(flow.cursor(), 15);
    EXPECT_EQ(flow.topRow(), 11);  // never past the last page
    // The cursor goes 15, 10, 5, 0, and the fourth step stays at 0 because paging does not wrap.
    flow.step(hold(KEY_LEFT));
    flow.step(hold(KEY_LEFT));
    flow.step(hold(KEY_LEFT));
    flow.step(hold(KEY_LEFT));
    flow.takeRedraw();
    EXPECT_EQ(flow.cursor(), 0);
    EXPECT_EQ(flow.topRow(), 0);
    flow.step(press(KEY_A));
    flow.step({});
    EXPECT_EQ(listener.results, std::vector<int>{0});
}

struct ScrollCase {
    // previous is the cursor before the move, or -1 when nothing has been drawn yet; top is the
    // old top row.
    int pageRows, rows, previous, cursor, top, expected;
};

class ListScrollTop : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ListScrollTop, NewTopRow) {
    const ScrollCase c = GetParam();
    EXPECT_EQ(listScrollTop(c.pageRows, c.rows, c.previous, c.cursor, c.top), c.expected);
}

// A single step down from row 4 to 5 scrolls by just one row, to top 1. A jump from 2 to 17 would
// put row 17 on top but is limited to 20 - 5 = 15. The first drawing scrolls only as far as
// needed: row 5 becomes the last visible one, with top 1.
INSTANTIATE_TEST_SUITE_P(Moves, ListScrollTop,
                         ::testing::Values(ScrollCase{5, 20, 4, 5, 0, 1},     // one row down
                                           ScrollCase{5, 20, 2, 17, 0, 15},   // a jump, limited
                                           ScrollCase{5, 20, 10, 9, 10, 9},   // one row up
                                           ScrollCase{5, 20, 19, 0, 15, 0},   // wrap to the top
                                           ScrollCase{5, 20, 0, 19, 0, 15},   // wrap to the end
                                           ScrollCase{5, 3, 0, 2, 0, 0},      // all rows fit
                                           ScrollCase{5, 20, -1, 5, 0, 1}));  // first drawing

}  // namespace
