// A frame as a player sees it: a line of text (Latin and Japanese glyphs of a generated font)
// and a rani animation on screen 0, read back by pixels at two animation steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files/file_system.h"
#include "engine/graphics/font_text.h"
#include "engine/graphics/rani_loader.h"
#include "engine/graphics/rani_sprites.h"
#include "text_layout_fixture.h"
#include "tools/content/rani_writer.h"

namespace {

// Palette entries in the 16-bit rani layout: red bits 0-3, green 4-7, blue 8-11, alpha 12-15.
constexpr std::uint16_t kBlue = 0xFF00, kYellow = 0xF0FF;

// An 8 x 8 canvas; frame 0 all blue, frame 1 all yellow; one part of the whole canvas drawn
// at (40, 30) and doubled by the frames' scale. Animation 0 steps through both frames.
RaniSpec animationSpec() {
    RaniSpec s;
    s.width = s.height = 8;
    s.partSlots = 2;
    s.images = {{120, 8, 8, std::vector<std::uint8_t>(64, 1)},
                {120, 8, 8, std::vector<std::uint8_t>(64, 2)}};
    std::vector<std::uint8_t> palette(512, 0);
    palette[2] = std::uint8_t(kBlue), palette[3] = std::uint8_t(kBlue >> 8);
    palette[4] = std::uint8_t(kYellow), palette[5] = std::uint8_t(kYellow >> 8);
    s.palettes = {palette};
    s.parts = {{0, 0, 40, 30, 8, 8}};
    s.frames = {{0, 2, 2, {0}}, {1, 2, 2, {0}}};
    s.animations = {{1, {0, 1}, -1}};
    return s;
}

}  // namespace

class TextAndRaniScreen : public TextGlTest {
protected:
    void SetUp() override {
        TextGlTest::SetUp();
        if (IsSkipped()) return;
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        folder_ =
            std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
            "TextAndRaniScreen";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fsroot");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        const auto rani = writeRani(animationSpec());
        std::ofstream(folder_ / "fsroot" / "walk.rani", std::ios::binary)
            .write(reinterpret_cast<const char*>(rani.data()), std::streamsize(rani.size()));
        ASSERT_TRUE(files_.start());
    }
    void TearDown() override {
        if (!previous_.empty()) {
            files_.stop();
            std::filesystem::current_path(previous_);
            std::filesystem::remove_all(folder_);
        }
        TextGlTest::TearDown();
    }

    std::filesystem::path folder_, previous_;
    RFileSystem files_;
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
