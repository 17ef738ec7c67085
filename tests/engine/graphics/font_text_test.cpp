#include "engine/graphics/font_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/screen.h"

#include "text_layout_fixture.h"

class RFontTextLayout : public TextGlTest {
protected:
    void SetUp() override {
        TextGlTest::SetUp();
        if (IsSkipped()) return;
        font_ = makeFont(layoutSpec());
        ASSERT_TRUE(font_);
        text_.init(slots_, font_);
    }
    void TearDown() override {
        text_.release();
        font_ = nullptr;
        TextGlTest::TearDown();
    }
    std::array<float, 2> at(std::uint32_t i) const {
        const RRef<RSprite> s = text_.glyphSprite(i);
        return s ? std::array<float, 2>{s->x(), s->y()} : std::array<float, 2>{-1, -1};
    }

    RRef<RFont> font_;
    std::array<RRef<RSprite>, 16> slots_;
    RFontText text_;
};

// Advances of 30 in a box 100 wide: the fourth glyph overhangs, the step after it wraps, and
// the fifth starts the next line one line height lower.
TEST_F(RFontTextLayout, WrapsAtTheBoxWidth) {
    text_.setBox(100, 0);
    RRef<RSprite> first = text_.setText(u"ABCD");
    EXPECT_EQ(first, text_.glyphSprite(0));
    EXPECT_TRUE(text_.wrapped());
    text_.append(u"E");
    const std::array<std::array<float, 2>, 5> expected{
        {{0, 0}, {30, 0}, {60, 0}, {90, 0}, {0, 20}}};
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(at(i), expected[i]) << i;
    EXPECT_FALSE(text_.wrapped());
    EXPECT_EQ(text_.glyphSprite(0)->screen(), findScreenById(0));
}

TEST_F(RFontTextLayout, LinesSpacingAndFullBox) {
    text_.setOrigin(5, 7);
    text_.setSpacing(4, 3);
    text_.setText(u"A\nB");
    EXPECT_EQ(at(1), (std::array<float, 2>{5, 30}));  // one line height plus line spacing
    text_.setBox(0, 20);                              // one line
    text_.setText(u"A\n");
    EXPECT_TRUE(text_.full());
    text_.append(u"B");
    EXPECT_FALSE(text_.full());                      // flags tell about the last step only
    EXPECT_EQ(at(1), (std::array<float, 2>{5, 7}));  // the pen stayed on the last line
    text_.setText(u"AB");
    EXPECT_EQ(at(1), (std::array<float, 2>{39, 7}));  // advance + letter spacing
}

TEST_F(RFontTextLayout, CapacityTabsAndMissingGlyphs) {
    text_.setText(u"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(text_.glyphCount(), 16u);
    EXPECT_TRUE(text_.glyphSprite(15));
    EXPECT_FALSE(text_.glyphSprite(16));
    text_.setText(u"A\tB");
    EXPECT_EQ(text_.glyphCount(), 2u);
    EXPECT_EQ(at(1), (std::array<float, 2>{30, 0}));  // the tab neither draws nor advances
    text_.setText(u"A?B");  // '?' has no glyph: an empty slot that still advances
    EXPECT_EQ(text_.glyphCount(), 3u);
    EXPECT_FALSE(text_.glyphSprite(1));
    EXPECT_EQ(at(2), (std::array<float, 2>{42, 0}));  // 30 + (paddingRight + charWidth)
}

// A text given slots that already hold glyph sprites re-targets them: they take the text's
// tag and settings, and a character without glyph empties its slot as it would a new one.
TEST_F(RFontTextLayout, UsedSlotsAreRetargeted) {
    text_.setText(u"ABC");
    const RRef<RSprite> second = text_.glyphSprite(1);
    RFontText reuse;
    reuse.init(slots_, font_);
    reuse.setTag(5);
    reuse.setPriority(3);
    reuse.append(u"?Z");
    EXPECT_FALSE(reuse.glyphSprite(0));
    ASSERT_EQ(reuse.glyphSprite(1), second);
    EXPECT_EQ(second->tag(), 5);
    EXPECT_EQ(at(1), (std::array<float, 2>{12 + 3, 4}));  // past the missing glyph, plus the offset
    EXPECT_EQ(reuse.glyphCount(), 2u);
    EXPECT_TRUE(reuse.glyphSprite(2));  // not rewritten
    reuse.release();
}

// The glyph offset follows the scale; the pen does not.
TEST_F(RFontTextLayout, ScaleLeavesThePenUnscaled) {
    text_.setScale(2, 2);
    text_.setText(u"AZ");
    EXPECT_EQ(at(1), (std::array<float, 2>{30 + 6, 8}));
    EXPECT_FLOAT_EQ(text_.glyphSprite(1)->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(text_.penX(), 60.0f);
}

TEST_F(RFontTextLayout, MeasuresTheWidestLine) {
    EXPECT_EQ(text_.measureText(u"AB\nABC", 0).width, 90);
    EXPECT_EQ(text_.measureText(u"AB\nABC", 0).height, 40);
    EXPECT_EQ(text_.measureText(u"AB\nABC", 100).width, 100);
    std::u16string many;
    for (int i = 0; i < 40; ++i) many += u"A\n";
    EXPECT_EQ(text_.measureText(many, 0).height, 32 * 20);  // at most 32 lines
    RFontText empty;
    EXPECT_EQ(empty.measureText(u"AB", 7).width, 7);
    EXPECT_EQ(empty.measureText(u"AB", 7).height, 0);
}

TEST_F(RFontTextLayout, ColourVisibilityAndRelease) {
    text_.setColorBytes(0x80FF0000u);  // r 0, g 0, b 255, a 128
    text_.setText(u"AB");
    EXPECT_FLOAT_EQ(text_.glyphSprite(0)->materialColor()[2], 1.0f);
    EXPECT_FLOAT_EQ(text_.glyphSprite(0)->materialColor()[3], 128.0f / 255.0f);
    text_.setVisible(false);
    EXPECT_FALSE(text_.glyphSprite(1)->isVisible());
    text_.setTextFormat(u"%d%ls", 7, u"X");  // digits have no glyph
    EXPECT_EQ(text_.glyphCount(), 2u);
    text_.release();
    EXPECT_EQ(text_.capacity(), 0u);
    EXPECT_FALSE(text_.append(u"A"));
    EXPECT_FALSE(slots_[0]);
}

// The formatted text is cut at 2,047 characters before it is laid out: a line break past the
// cut moves no pen.
TEST_F(RFontTextLayout, FormattedAppendIsCutBeforeLayout) {
    const std::u16string tabs(2046, u'\t');
    text_.appendFormat(u"%lsA\nB", tabs);
    EXPECT_EQ(text_.glyphCount(), 1u);
    EXPECT_EQ(text_.penY(), 0.0f);
    text_.setTextFormat(u"%ls\nB", tabs);  // 2,048 characters: the last one is cut
    EXPECT_EQ(text_.glyphCount(), 0u);
    EXPECT_EQ(text_.penY(), 20.0f);
    text_.setTextFormat(u"%ls\nB", tabs.substr(1));
    EXPECT_EQ(at(0), (std::array<float, 2>{0, 20}));
}

TEST_F(RFontTextLayout, MessageTextTakesOneCharacterAtATime) {
    RFontText::setMessageText(&text_);
    RFontText::appendCharToMessage(u'A');
    RFontText::appendCharToMessage(u'\n');
    RFontText::appendCharToMessage(u'B');
    RFontText::setMessageText(nullptr);
    RFontText::appendCharToMessage(u'C');  // no message text: nothing
    EXPECT_EQ(text_.glyphCount(), 2u);
    EXPECT_EQ(at(1), (std::array<float, 2>{0, 20}));
}

// A shorter text after a longer one: the glyphs past its end leave the screen, not only the
// count (a slot that kept its sprite would still be drawn).
TEST_F(RFontTextLayout, SurplusGlyphsLeaveTheScreenAfterAShorterText) {
    R2dScreen* screen = findScreenById(0);
    ASSERT_NE(screen, nullptr);
    screen->update(0.0f);
    const std::uint32_t before = screen->entryCount();
    text_.setText(u"ABCDEF");
    screen->update(0.0f);
    EXPECT_EQ(screen->entryCount(), before + 6);
    text_.setText(u"AB");
    screen->update(0.0f);
    EXPECT_EQ(screen->entryCount(), before + 2);
    for (std::uint32_t i = 2; i < 6; ++i) EXPECT_FALSE(text_.glyphSprite(i)) << i;
    text_.clear();
    screen->update(0.0f);
    EXPECT_EQ(screen->entryCount(), before);
}

// Texts are UTF-16 units: a kana with a glyph takes one slot and its own advance; each half of
// a surrogate pair is a character without glyph (an empty slot advancing the cell width), and
// the capacity counts units, so a pair can be cut in two by it or by the format buffer.
TEST_F(RFontTextLayout, MultibyteSurrogateAndFormatCutCases) {
    Rfnt2Spec spec = layoutSpec();
    spec.glyphs.push_back({u'\u3042', 0, 0, 0, 16, 16, 20, 0, 0});
    const RRef<RFont> font = makeFont(spec);
    ASSERT_TRUE(font);
    std::array<RRef<RSprite>, 4> slots;
    RFontText text;
    text.init(slots, font);
    struct Case {
        const char* name;
        std::u16string source;
        std::uint32_t glyphs;
        std::vector<bool> drawn;  // per slot
        float penX;
    };
    const std::u16string face = u"\U0001F600";  // two units
    const Case cases[] = {
        {"kana", u"A\u3042B", 3, {true, true, true}, 30 + 22 + 30},  // advance 20 + padding 2
        {"surrogate pair", u"A" + face, 3, {true, false, false}, 30 + 12 + 12},
        {"pair cut by the capacity", u"AAA" + face, 4, {true, true, true, false}, 90 + 12},
        {"full-width form without glyph", u"\uFF21", 1, {false}, 12},
    };
    for (const Case& c : cases) {
        text.setText(c.source);
        EXPECT_EQ(text.glyphCount(), c.glyphs) << c.name;
        for (std::size_t i = 0; i < c.drawn.size(); ++i)
            EXPECT_EQ(bool(text.glyphSprite(std::uint32_t(i))), c.drawn[i]) << c.name << " " << i;
        EXPECT_FLOAT_EQ(text.penX(), c.penX) << c.name;
    }
    // The format buffer keeps 2,047 units: the pair after 2,046 tabs loses its low half.
    const std::u16string tabs(2046, u'\t');
    text.setTextFormat(u"%ls%ls", tabs, face);
    EXPECT_EQ(text.glyphCount(), 1u);
    EXPECT_FLOAT_EQ(text.penX(), 12.0f);
    text.setTextFormat(u"%ls%ls", tabs.substr(1), face);
    EXPECT_EQ(text.glyphCount(), 2u);
    EXPECT_FLOAT_EQ(text.penX(), 24.0f);
    text.release();
}
