/*
 * Steps a message window by hand against a recorder and reads back the glyphs, colours, sounds and
 * state it leaves. Time is counted in update calls, so the numbers in the tests are exact update
 * counts. A key pair gives the held keys first, then the newly pressed ones. Tests first walk the
 * window to the state they need, then check it.
 */
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include "event_test_support.h"

namespace {

class EventMessageWindow : public ::testing::Test {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;

protected:
    RecordingMessageOutput out;
    LEventMessageWindow window{out};

    void steps(int n, LMenuKeys keys = {}) {
        for (int i = 0; i < n; ++i) window.update(keys);
    }
    // Gives up after 5000 updates, so a window stuck in the state shows up in the caller's check
    // instead of hanging the run. If it is already in another state, no update is made.
    LMessageState runUntilNot(LMessageState state, LMenuKeys keys = {}) {
        for (int i = 0; i < 5000 && window.state() == state; ++i) window.update(keys);
        return window.state();
    }
};

TEST_F(EventMessageWindow, TypesOneCharacterEveryTwoSteps) {
    window.open(u"Mira", u"Hello");
    EXPECT_EQ(out.name, u"Mira");
    std::vector<std::size_t> lengths;
    for (int i = 0; i < 10; ++i) {
        window.update({});
        lengths.push_back(out.shown.size());
    }
    // The first update shows nothing and the second the first glyph, so n updates leave n / 2
    // glyphs, rounded down: 5 after 10.
    EXPECT_EQ(lengths, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5}));
    steps(2);
    EXPECT_EQ(window.state(), LMessageState::EndWait);
    window.update({});
    EXPECT_EQ(window.state(), LMessageState::Finished);
}

TEST_F(EventMessageWindow, KeysShowTheRestAtOnce) {
    window.open(u"", u"Hello there");
    window.update({});
    window.update({0, KEY_A});
    EXPECT_EQ(out.shown, u"Hello there");
    window.open(u"", u"Held");
    window.update({KEY_R, 0});
    window.update({KEY_R, 0});
    EXPECT_EQ(out.shown, u"Held");
}

TEST_F(EventMessageWindow, ColoursAndSkippedCharacters) {
    // The literal is split because a hex escape takes in all hex digits that follow: b and c are
    // such digits, so the 11 and the b would merge into one character. Both control characters and
    // the 4EDD one must leave no glyph.
    const std::u16string text =
        u"a\x11"
        u"b\x4EDD\x17"
        u"c";
    window.open(u"", text);
    runUntilNot(LMessageState::Typing, {0, KEY_A});
    ASSERT_EQ(out.shown, u"abc");
    EXPECT_FLOAT_EQ(out.colours[0].g, 1.0f);
    // Stored channels are whole 255ths, taken downwards.
    EXPECT_FLOAT_EQ(out.colours[1].g, 76.0f / 255);
    EXPECT_FLOAT_EQ(out.colours[2].g, 191.0f / 255);
    EXPECT_FLOAT_EQ(out.colours[2].b, 76.0f / 255);
}

TEST_F(EventMessageWindow, FullPageWaitsThreeStepsPerCharacterThenGoesOn) {
    out.pageCapacity = 4;
    window.open(u"Mira", u"abcdef");
    window.update({});
    window.update({0, KEY_A});
    ASSERT_EQ(window.state(), LMessageState::PageWait);
    EXPECT_EQ(out.shown, u"abcd");
    // 4 glyphs at 3 steps each make 12 steps of waiting; the 13th update turns the page, which
    // clears text and name but keeps the frames.
    steps(12);
    EXPECT_EQ(window.state(), LMessageState::PageWait);
    window.update({});
    EXPECT_EQ(window.state(), LMessageState::Typing);
    EXPECT_TRUE(out.shown.empty());
    EXPECT_TRUE(out.name.empty());
    EXPECT_TRUE(out.frames);
    runUntilNot(LMessageState::Typing);
    EXPECT_EQ(out.shown, u"ef");
}

TEST_F(EventMessageWindow, CursorWaitBlinksUntilAKey) {
    window.open(u"", u"a\bb");
    steps(4);
    ASSERT_EQ(window.state(), LMessageState::CursorWait);
    window.update({});
    EXPECT_TRUE(out.cursorShown);
    // This makes thirty updates of waiting, counting the one above, and the cursor is in its
    // hidden phase.
    steps(29);
    EXPECT_FALSE(out.cursorShown);
    window.update({0, KEY_B});
    EXPECT_EQ(window.state(), LMessageState::Typing);
    EXPECT_EQ(out.narrationStops, 1);
    runUntilNot(LMessageState::Typing);
    EXPECT_EQ(out.shown, u"ab");
}

struct PromptCase {
    KeyBits pressed;
    int answer;
    std::vector<int> sounds;
};

class EventMessagePrompt : public EventMessageWindow,
                           public ::testing::WithParamInterface<PromptCase> {};

// Control 7 followed by one more character asks confirm/cancel.
TEST_P(EventMessagePrompt, AnswersOneOrTwo) {
    EXPECT_EQ(window.answer(), -1);
    window.open(u"", u"Go?\ax");
    runUntilNot(LMessageState::Typing, {0, KEY_A});
    runUntilNot(LMessageState::Opening);
    ASSERT_EQ(window.state(), LMessageState::Prompt);
    window.update({});
    EXPECT_EQ(window.answer(), 0);
    // The key sets the answer in this update and the window closes with the next, so a caller can
    // read the answer in between.
    window.update({0, GetParam().pressed});
    EXPECT_EQ(window.answer(), GetParam().answer);
    EXPECT_EQ(out.sounds, GetParam().sounds);
    window.update({});
    EXPECT_EQ(window.state(), LMessageState::Closed);
    EXPECT_FALSE(out.frames);
}

INSTANTIATE_TEST_SUITE_P(Keys, EventMessagePrompt,
                         ::testing::Values(PromptCase{KEY_B, 1, {3}}, PromptCase{KEY_A, 2, {2}},
                                           // B is taken first, then A overrides it.
                                           PromptCase{KEY_A | KEY_B, 2, {3, 2}}));

TEST_F(EventMessageWindow, ListKeepsSixteenEntriesAndWraps) {
    std::u16string text = u"Pick";
    // Control 11 starts an entry, here of one letter; 20 are offered and 16 kept.
    for (int i = 0; i < 20; ++i) text += u"\x0B" + std::u16string(1, u'A' + i);
    window.open(u"", text);
    window.update({0, KEY_A});
    ASSERT_EQ(window.state(), LMessageState::ListSetUp);
    window.update({});
    ASSERT_EQ(window.state(), LMessageState::List);
    EXPECT_EQ(window.listCount(), 16);
    window.update({});
    EXPECT_EQ(window.answer(), 0);
    window.update({0, KEY_UP});
    EXPECT_EQ(window.listCursor(), 15);
    // Right steps forward like Down: from 15 around to 0, then to 1.
    window.update({0, KEY_RIGHT});
    window.update({0, KEY_DOWN});
    EXPECT_EQ(window.listCursor(), 1);
    // The current entry is highlighted, the others dimmed.
    EXPECT_FLOAT_EQ(out.colours[5].b, 0.5f);
    // The word Pick takes glyphs 0 to 3, so entry 0 is glyph 4 and the current entry 1 is glyph 5.
    EXPECT_FLOAT_EQ(out.colours[4].b, 0.75f);
    window.update({0, KEY_A});
    EXPECT_EQ(window.answer(), 2);
    EXPECT_EQ(out.sounds, (std::vector<int>{1, 1, 1, 2}));
}

TEST_F(EventMessageWindow, SecondAnswerOfATwoAnswerListSoundsAsCancel) {
    window.open(u"", u"Go?\a Yes\a No");
    runUntilNot(LMessageState::Typing, {0, KEY_A});
    steps(2);
    ASSERT_EQ(window.listCount(), 2);
    window.update({0, KEY_DOWN});
    window.update({0, KEY_A});
    EXPECT_EQ(window.answer(), 2);
    // With two entries the second plays the cancel sound 3; the second of the sixteen in the test
    // above plays 2.
    EXPECT_EQ(out.sounds.back(), 3);
}

TEST_F(EventMessageWindow, HoldingLHidesAndFreezes) {
    window.open(u"", u"Hello");
    steps(4);
    const std::u16string before = out.shown;
    // Four updates have typed two glyphs. Ten with L held leave the typing where it was, so two
    // free ones add just the third.
    steps(10, {KEY_L, 0});
    EXPECT_FALSE(out.visible);
    EXPECT_EQ(out.shown, before);
    steps(2);
    EXPECT_TRUE(out.visible);
    EXPECT_EQ(out.shown.size(), before.size() + 1);
}

TEST_F(EventMessageWindow, LongTextIsCutAndControlAtTheEndStops) {
    window.open(u"", std::u16string(2000, u'x'));
    runUntilNot(LMessageState::Typing, {KEY_R, 0});
    // The recorder's page holds 512 glyphs by default; a larger text capacity would stop in a page
    // wait first and fail here.
    EXPECT_EQ(out.shown.size(), kMessageTextCapacity);
    // Nothing follows the control character, so looking for the character after it must stop at
    // the end of the text; the prompt still comes.
    window.open(u"", u"end\a");
    runUntilNot(LMessageState::Typing, {0, KEY_A});
    runUntilNot(LMessageState::Opening);
    EXPECT_EQ(window.state(), LMessageState::Prompt);
}

}  // namespace
