#include "game/ui/anime_text_layer.h"

#include <gtest/gtest.h>

#include "game/ui/anime_layer.h"
#include "tools/content/anime_list_writer.h"

namespace {

// Anime 0: frame 0 the space (8 x 12), frames 1-10 the digits (10 x 16).
RRef<LAnimeData> digitGlyphs() {
    AnimeListSpec spec;
    spec.textures = {u"digits.png"};
    std::vector<AnimeListFrame> frames{{0, 0, 0, 8, 12, 0}};
    for (int i = 0; i < 10; ++i) frames.push_back({0, 8 + 10 * i, 0, 10, 16, 0});
    spec.animes = {frames};
    const std::string text = writeAnimeListText(spec);
    RRef<RMemBlock> block = RMemBlock_heap::create(text.size());
    std::copy(text.begin(), text.end(), block->data());
    RRef<LAnimeData> data = makeRef<LAnimeData>();
    return data->load(u"/ui/digits.json", block) ? data : nullptr;
}

class LAnimeTextLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = digitGlyphs();
        ASSERT_TRUE(data_);
        layer_ = makeRef<LAnimeTextLayer>(0, 5);
        layer_->setAnimeData(data_);
        layer_->setGlyphSet(0, u" 0123456789", 2);
        layer_->setPosition(40, 100, 3);
    }
    std::vector<float> xs() const {
        std::vector<float> out;
        for (const auto& g : layer_->glyphs()) out.push_back(g->x());
        return out;
    }

    RRef<LAnimeData> data_;
    RRef<LAnimeTextLayer> layer_;
};

}  // namespace

// Digits 10 wide and a space 8 wide with letter spacing 2: "12 3" at x0, x0 + 12, x0 + 34.
TEST_F(LAnimeTextLayerTest, GlyphPositionsOnOneLine) {
    layer_->setText(u"12 3");
    EXPECT_TRUE(layer_->glyphs().empty());  // laid out at the next animate
    layer_->animate(1.0f);
    EXPECT_EQ(xs(), (std::vector<float>{40, 52, 74}));
    EXPECT_EQ(layer_->glyphs()[2]->position, 4.0f);  // '3' is frame 4
    EXPECT_FLOAT_EQ(layer_->glyphs()[0]->depth(), 3.0f);
    EXPECT_FLOAT_EQ(layer_->measuredWidth(), 46.0f);
    EXPECT_FLOAT_EQ(layer_->measuredHeight(), 16.0f);
    EXPECT_FALSE(layer_->isDirty());
}

TEST_F(LAnimeTextLayerTest, LineFeeds) {
    layer_->setText(u"1\n2");
    layer_->animate(1.0f);
    ASSERT_EQ(layer_->glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(layer_->glyphs()[1]->x(), 40.0f);
    EXPECT_FLOAT_EQ(layer_->glyphs()[1]->y(), 116.0f);
    EXPECT_FLOAT_EQ(layer_->measuredHeight(), 32.0f);

    layer_->setText(u"1\n");  // a closing line feed adds no empty line
    layer_->animate(1.0f);
    EXPECT_FLOAT_EQ(layer_->measuredHeight(), 16.0f);

    layer_->setScale(2, 2);  // scaled glyph advances, unscaled letter spacing
    layer_->setText(u"12");
    layer_->animate(1.0f);
    EXPECT_EQ(xs(), (std::vector<float>{40, 62}));
    EXPECT_FLOAT_EQ(layer_->glyphs()[1]->scaleX(), 2.0f);
}

// A character without a glyph stops the layout there; it stays dirty and tries again.
TEST_F(LAnimeTextLayerTest, MissingGlyphStopsTheLayout) {
    layer_->setText(u"1x2");
    layer_->animate(1.0f);
    EXPECT_EQ(layer_->glyphs().size(), 1u);
    EXPECT_TRUE(layer_->isDirty());
    layer_->setGlyphSet(0, u" 0123456789x", 2);
    layer_->animate(1.0f);
    EXPECT_EQ(layer_->glyphs().size(), 3u);
    EXPECT_FALSE(layer_->isDirty());
}

// An equal text does not rebuild; a priority change waits for the next change that does.
TEST_F(LAnimeTextLayerTest, EqualTextAndPriorityDoNotRebuild) {
    layer_->setText(u"7");
    layer_->animate(1.0f);
    const LAnimeSprite* glyph = layer_->glyphs()[0].get();
    layer_->setText(u"7");
    layer_->setPriority(200);
    layer_->animate(1.0f);
    ASSERT_EQ(layer_->glyphs()[0].get(), glyph);
    EXPECT_EQ((glyph->sortKey() >> 37) & 0x1FF, 511u - 5u);
    layer_->setColor(1, 1, 1, 0.5f);
    layer_->animate(1.0f);
    EXPECT_EQ((layer_->glyphs()[0]->sortKey() >> 37) & 0x1FF, 311u);
}

// An invisible layer measures but makes no glyphs.
TEST_F(LAnimeTextLayerTest, InvisibleLayerMeasuresOnly) {
    layer_->setVisible(false);
    layer_->setText(u"12");
    layer_->animate(1.0f);
    EXPECT_TRUE(layer_->glyphs().empty());
    EXPECT_FLOAT_EQ(layer_->measuredWidth(), 24.0f);
}

TEST(LAnimeLayer, AlwaysOnScreenZero) {
    RRef<LAnimeLayer> layer = makeRef<LAnimeLayer>(4, 9);
    EXPECT_EQ(layer->screenId(), 0);
    EXPECT_EQ((layer->sprite()->sortKey() >> 37) & 0x1FF, 502u);
}

// Built-in sets: an index past count x divisor, a set at or past the table, 0xFFFF: none.
TEST(LookupAnimeFrame, RangesAndDivisor) {
    const AnimeSetRow& row = kAnimeSetTable[4];
    ASSERT_EQ(row.stepDivisor, 3);
    EXPECT_EQ(lookupAnimeFrame(4, 0), lookupAnimeFrame(4, 2));
    EXPECT_EQ(lookupAnimeFrame(4, 0), &row.frames[0]);
    EXPECT_EQ(lookupAnimeFrame(4, std::uint16_t(row.frameCount * 3)), nullptr);
    EXPECT_EQ(lookupAnimeFrame(kAnimeSetCount, 0), nullptr);
    EXPECT_EQ(lookupAnimeFrame(0xFFFF, 0), nullptr);
}

// A new text takes up the sprites of the old layout: each shows its new glyph, and sprites left
// over leave the layout.
TEST_F(LAnimeTextLayerTest, NewTextShowsTheNewGlyphs) {
    layer_->setText(u"123");
    layer_->animate(1.0f);
    layer_->setText(u"94");
    layer_->animate(1.0f);
    ASSERT_EQ(layer_->glyphs().size(), 2u);
    EXPECT_EQ(layer_->glyphs()[0]->position, 10.0f);
    EXPECT_EQ(layer_->glyphs()[1]->position, 5.0f);
    EXPECT_EQ(xs(), (std::vector<float>{40, 52}));
}

TEST_F(LAnimeTextLayerTest, LaidOutByTheAnimatePass) {
    layer_->setText(u"5");
    stepAllLayers();
    EXPECT_TRUE(layer_->isDirty());
    animateAllLayers(1.0f);
    EXPECT_EQ(layer_->glyphs().size(), 1u);
}
