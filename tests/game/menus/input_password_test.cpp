#include "game/menus/input_password.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/anime/anime_sets.h"
#include "game/ui/layer.h"
#include "tests/game/menus/fake_menu_context.h"
#include "tools/samplegen/ui_sheet.h"

namespace {

class Listener : public LInputPasswordListener {
public:
    void onPassword(bool isCancelled, std::int32_t v) override {
        ++calls, cancelled = isCancelled, value = v;
    }
    int calls = 0;
    bool cancelled = false;
    std::int32_t value = -1;
};

class InputPasswordTest : public ::testing::Test {
protected:
    void SetUp() override { baseLayers_ = layerCount(); }
    void TearDown() override {
        entry_.reset();
        EXPECT_EQ(layerCount(), baseLayers_) << "layers left behind";
    }
    void open(std::int32_t value) {
        entry_ =
            std::make_unique<LSubMode_inputPassword>(context_, &listener_, u"Password:", value);
        ASSERT_EQ(entry_->update(), 0);
    }
    int press(KeyBits key) {
        context_.keys = key;
        const int r = entry_->update();
        context_.keys = 0;
        return r;
    }

    FakeMenuContext context_;
    Listener listener_;
    std::unique_ptr<LSubMode_inputPassword> entry_;
    std::size_t baseLayers_ = 0;
};

}  // namespace

TEST_F(InputPasswordTest, StartingValueIsClamped) {
    open(12345);
    EXPECT_EQ(entry_->value(), 9999);
    EXPECT_EQ(entry_->digits().text(), u"9999");
    open(-5);
    EXPECT_EQ(entry_->digits().text(), u"0000");
}

// 0909: units up gives 0900, hundreds down 0809, thousands down 9909 (no carry or borrow).
TEST_F(InputPasswordTest, DigitsCountWithoutCarry) {
    struct Case {
        int moveLeft;
        KeyBits key;
        std::int32_t expected;
    };
    for (const Case& c : {Case{0, KEY_UP, 900}, Case{2, KEY_DOWN, 809}, Case{3, KEY_DOWN, 9909}}) {
        open(909);
        for (int i = 0; i < c.moveLeft; ++i) press(KEY_LEFT);
        EXPECT_EQ(entry_->digit(), c.moveLeft);
        press(c.key);
        EXPECT_EQ(entry_->value(), c.expected) << c.moveLeft;
        EXPECT_EQ(entry_->digits().text(), (c.expected == 900   ? u"0900"
                                            : c.expected == 809 ? u"0809"
                                                                : u"9909"));
    }
}

TEST_F(InputPasswordTest, DigitSelectionWrapsAndArrowsFollow) {
    open(0);
    const float unitsX = entry_->upArrow().x();
    press(KEY_RIGHT);
    EXPECT_EQ(entry_->digit(), 3) << "right of the units digit is the leftmost";
    EXPECT_FLOAT_EQ(entry_->upArrow().x(), unitsX - 30.0f);
    press(KEY_LEFT);
    EXPECT_EQ(entry_->digit(), 0) << "left of the leftmost is the units digit";
    EXPECT_FLOAT_EQ(unitsX, 120 + 43 + 30 + 0.5f);
}

// Each arrow stands over or under the digit edited: the middle of the arrow's drawn columns (its
// picture on the interface sheet, placed by its left edge) lies within a pixel of the middle of
// that digit's glyph's, for each of the four digits. With the glyphs 8 wide and the lists' 16-wide
// arrows, the arrows stood 4 to 10 pixels right of the digit.
TEST_F(InputPasswordTest, EachArrowStandsOverTheDigitEdited) {
    const RgbaImage sheet = drawUiSheet();
    const auto drawnMiddle = [&](const LAnimeSprite& s) {
        const AnimeSetFrame* f = lookupAnimeFrame(s.animeId, std::uint16_t(s.position));
        int first = -1, last = -1;
        for (int x = 0; f && x < f->width; ++x)
            for (int y = 0; y < f->height; ++y)
                if (sheet.at(f->x + x, f->y + y).a > 0) {
                    if (first < 0) first = x;
                    last = x;
                }
        return first < 0 ? -1000.0 : s.x() + (first + last + 1) / 2.0;
    };
    open(0);
    for (std::int32_t digit = 0; digit < 4; ++digit) {
        SCOPED_TRACE(testing::Message() << "digit " << digit);
        animateAllLayers(0.0f);
        ASSERT_EQ(entry_->digit(), digit);
        ASSERT_EQ(entry_->digits().glyphs().size(), 4u);
        const double glyph = drawnMiddle(*entry_->digits().glyphs()[std::size_t(3 - digit)]);
        EXPECT_NEAR(drawnMiddle(entry_->upArrow()), glyph, 1.0) << "the up arrow";
        EXPECT_NEAR(drawnMiddle(entry_->downArrow()), glyph, 1.0) << "the down arrow";
        press(KEY_LEFT);
    }
}

// A and B on the first step do nothing; then they end the entry with the value shown.
TEST_F(InputPasswordTest, ConfirmAndCancelReportTheValue) {
    entry_ = std::make_unique<LSubMode_inputPassword>(context_, &listener_, u"Password:", 42);
    EXPECT_EQ(press(KEY_A | KEY_B), 0);
    EXPECT_EQ(listener_.calls, 0);
    press(KEY_UP);
    EXPECT_EQ(press(KEY_A), 1);
    EXPECT_EQ(listener_.calls, 1);
    EXPECT_FALSE(listener_.cancelled);
    EXPECT_EQ(listener_.value, 43);
    open(7);
    EXPECT_EQ(press(KEY_B), 1);
    EXPECT_TRUE(listener_.cancelled);
    EXPECT_EQ(listener_.value, 7);
    EXPECT_EQ(context_.sounds.back(), 3);
}
