// A frame as a player sees it: a line of text (Latin and Japanese glyphs of a generated font)
// and a rani animation on screen 0, read back by pixels at two animation steps.
#include <gtest/gtest.h>

#include "blink_rani.h"
#include "engine/graphics/font_text.h"
#include "engine/graphics/rani_loader.h"
#include "engine/graphics/rani_sprites.h"
#include "file_root_gl_fixture.h"
#include "tools/content/rani_writer.h"

// The animation's part stands at (40, 30).
class TextAndRaniScreen : public FileRootGlTest {
protected:
    void SetUp() override {
        FileRootGlTest::SetUp();
        if (IsSkipped()) return;
        write("walk.rani", writeRani(blinkRani(40, 30)));
        ASSERT_TRUE(root_->start());
    }
};

TEST_F(TextAndRaniScreen, TextLineAndTwoAnimationSteps) {
    Rfnt2Spec spec;
    spec.charWidth = spec.charHeight = 16;
    spec.glyphs = {{u'A', 0, 0, 0, 16, 16, 18, 0, 0}, {u'\u3042', 0, 16, 0, 16, 16, 18, 0, 0}};
    spec.pages = {blockPage({0xFF0000FFu, 0x00FF00FFu})};  // 'A' red, hiragana a green
    RRef<RFont> font = makeFont(spec);
    ASSERT_TRUE(font);
    std::array<RRef<RSprite>, 8> slots;
    RFontText text;
    text.init(slots, font);
    text.setOrigin(8, 8);
    text.setText(u"A\u3042");
    ASSERT_EQ(text.glyphCount(), 2u);

    RRef<RRaniLoader4444> rani = makeRef<RRaniLoader4444>();
    ASSERT_TRUE(rani->load(false, u"/walk.rani"));
    RRef<RTexture> canvas = rani->createTexture();
    ASSERT_TRUE(canvas);
    std::array<RRef<RSprite>, 2> parts{makeRef<RSprite>(1), makeRef<RSprite>(1)};
    for (const RRef<RSprite>& part : parts) {
        part->setScreen(&screen(SCREEN_UI_WORLD0));
        part->setVisible(true);
    }

    const std::array<std::array<int, 3>, 2> steps{{{0, 0, 255}, {255, 255, 0}}};
    for (std::uint16_t step = 0; step < 2; ++step) {
        const std::uint16_t frame = rani->view().frameId(0, step, -1);
        ASSERT_TRUE(rani->loadImage(canvas, frame, 0));
        ASSERT_TRUE(applyRaniFrameToSprites(rani->view(), parts, frame, canvas));
        drawFrame();
        EXPECT_TRUE(near(displayPixel(0, 16, 16), {255, 0, 0})) << "Latin glyph";
        EXPECT_TRUE(near(displayPixel(0, 34, 16), {0, 255, 0})) << "Japanese glyph";
        EXPECT_TRUE(near(displayPixel(0, 4, 4), {0, 0, 0})) << "outside the text";
        EXPECT_TRUE(near(displayPixel(0, 88, 68), steps[step])) << "animation step " << step;
        EXPECT_TRUE(near(displayPixel(0, 97, 77), {0, 0, 0})) << "beyond the doubled part";
    }
    EXPECT_FLOAT_EQ(parts[1]->scaleX(), 0.0f);  // the frame has one part
    EXPECT_FALSE(parts[1]->texture());
    text.release();
}
