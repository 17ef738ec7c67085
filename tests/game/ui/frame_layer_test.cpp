/*
 * Checks how a frame layer lays out its nine sprites from its centre position, its size and the
 * natural sizes of its pieces. An anime list built in memory gives the pieces known sizes; each
 * layout test picks pieces, sets a size or position and runs one step, which rebuilds the sprites
 * and clears the dirty state. Sprite positions and scales are therefore read only after a step.
 */
#include "game/ui/frame_layer.h"

#include <gtest/gtest.h>

#include "tools/content/anime_list_writer.h"

namespace {

// Anime 0, frames in setPieces order: corners 10 x 8 / 12 x 8, top edge 4 x 8, left edge
// 10 x 4, centre 4 x 4, right edge 12 x 4, bottom edge 4 x 8.
RRef<LAnimeData> framePieces() {
    AnimeListSpec spec;
    spec.textures = {u"frame.png"};
    // A frame's index in this list is the number the tests pass to the piece setters. The
    // rectangles tile a 26 x 20 area: columns start at x 0, 10 and 14, rows at y 0, 8 and 12.
    spec.animes = {{{0, 0, 0, 10, 8, 0},
                    {0, 10, 0, 4, 8, 0},
                    {0, 14, 0, 12, 8, 0},
                    {0, 0, 8, 10, 4, 0},
                    {0, 10, 8, 4, 4, 0},
                    {0, 14, 8, 12, 4, 0},
                    {0, 0, 12, 10, 8, 0},
                    {0, 10, 12, 4, 8, 0},
                    {0, 14, 12, 12, 8, 0}}};
    const std::string text = writeAnimeListText(spec);
    RRef<RMemBlock> block = RMemBlock_heap::create(text.size());
    std::copy(text.begin(), text.end(), block->data());
    RRef<LAnimeData> data = makeRef<LAnimeData>();
    // A failed load gives null, which the assertion in SetUp turns into a failure before any test
    // body runs.
    return data->load(u"/ui/frame.json", block) ? data : nullptr;
}

struct Placed {
    float x, y, sx, sy;
};
Placed placed(const LAnimeSprite* s) {
    return {s->x(), s->y(), s->scaleX(), s->scaleY()};
}
::testing::AssertionResult at(const LAnimeSprite* s, Placed e) {
    const Placed p = placed(s);
    // Exact comparison works here because the expected values, such as 26.5 and 19.5, have exact
    // binary forms.
    if (p.x == e.x && p.y == e.y && p.sx == e.sx && p.sy == e.sy)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << p.x << ", " << p.y << ") scale (" << p.sx << ", " << p.sy << ")";
}

class LFrameLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = framePieces();
        ASSERT_TRUE(data_);
        frame_ = makeRef<LFrameLayer>(0, 8, data_);
    }
    RRef<LAnimeData> data_;
    RRef<LFrameLayer> frame_;
};

}  // namespace

// 128 x 128 at (200, 120), borders 10 / 12 / 8 / 8, centre 4 x 4: left 136, top 56,
// inside 146..252 by 64..176, the centre stretched by (26.5, 28).
TEST_F(LFrameLayerTest, NinePieceGeometry) {
    frame_->setPieces(0, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    // The border sizes are known as soon as the pieces are set, without a step.
    EXPECT_EQ(frame_->leftWidth(), 10);
    EXPECT_EQ(frame_->rightWidth(), 12);
    EXPECT_EQ(frame_->topHeight(), 8);
    EXPECT_EQ(frame_->bottomHeight(), 8);
    frame_->setPosition(200, 120, 2);
    frame_->step();
    using C = LFrameLayer::Corner;
    using E = LFrameLayer::Edge;
    EXPECT_TRUE(at(frame_->corner(C::TopLeft), {136, 56, 1, 1}));
    EXPECT_TRUE(at(frame_->corner(C::TopRight), {252, 56, 1, 1}));
    EXPECT_TRUE(at(frame_->corner(C::BottomLeft), {136, 176, 1, 1}));
    EXPECT_TRUE(at(frame_->corner(C::BottomRight), {252, 176, 1, 1}));
    EXPECT_TRUE(at(frame_->edge(E::Left), {136, 64, 1, 28}));
    EXPECT_TRUE(at(frame_->edge(E::Right), {252, 64, 1, 28}));
    EXPECT_TRUE(at(frame_->edge(E::Top), {146, 56, 26.5f, 1}));
    EXPECT_TRUE(at(frame_->edge(E::Bottom), {146, 176, 26.5f, 1}));
    EXPECT_TRUE(at(frame_->centre(), {146, 64, 26.5f, 28}));
    EXPECT_FLOAT_EQ(frame_->centre()->depth(), 2.0f);
    EXPECT_FALSE(frame_->isDirty());
}

// Too narrow for its borders: the rebuild widens the frame and keeps the new width.
TEST_F(LFrameLayerTest, SizeRaisedToTheBorders) {
    frame_->setPieces(0, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    frame_->width = 10;
    frame_->height = 4;
    frame_->step();
    // Left 10 + right 12 = 22 and top 8 + bottom 8 = 16, both above the requested 10 x 4.
    EXPECT_FLOAT_EQ(frame_->width, 22.0f);
    EXPECT_FLOAT_EQ(frame_->height, 16.0f);
    EXPECT_FLOAT_EQ(frame_->centre()->scaleX(), 0.0f);  // no room inside
}

TEST_F(LFrameLayerTest, HorizontalBarAndTopLeft) {
    frame_->setPieces(0, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    // Called over a full nine-piece set, so the checks below also show that the unused corners and
    // edges are cleared.
    frame_->setHorizontalPieces(0, 3, 4, 5);
    EXPECT_EQ(frame_->topHeight(), 0);
    EXPECT_EQ(frame_->bottomHeight(), 0);
    EXPECT_EQ(frame_->leftWidth(), 10);
    EXPECT_EQ(frame_->corner(LFrameLayer::TopLeft)->animeId, kNoAnime);
    EXPECT_EQ(frame_->edge(LFrameLayer::Top)->animeId, kNoAnime);
    EXPECT_FALSE(frame_->edge(LFrameLayer::Top)->frameValid());
    frame_->width = 100;
    frame_->height = 4;
    // The size must be set first, since the centre is derived from it: 20 + 100 / 2 = 70 and 30 +
    // 4 / 2 = 32.
    frame_->setTopLeft(20, 30);
    EXPECT_EQ(frame_->position(), (LVec3{70, 32, 0}));
    frame_->step();
    EXPECT_TRUE(at(frame_->edge(LFrameLayer::Left), {20, 30, 1, 1}));
    // The inside is 100 - 10 - 12 = 78 wide, and 78 / 4 = 19.5.
    EXPECT_TRUE(at(frame_->centre(), {30, 30, 19.5f, 1}));
    EXPECT_TRUE(at(frame_->edge(LFrameLayer::Right), {108, 30, 1, 1}));
}

// Every look-changing setter marks the frame; a rotation does not.
TEST_F(LFrameLayerTest, HooksMarkDirty) {
    // A new frame starts dirty, so one step clears that before the setters are tried.
    frame_->step();
    frame_->setRotation(1.0f);
    EXPECT_FALSE(frame_->isDirty());
    frame_->setTint(1, 1, 1, 0.5f);
    EXPECT_TRUE(frame_->isDirty());
    // The tint reaches the sprites' material colour through the rebuild.
    frame_->step();
    EXPECT_FLOAT_EQ(frame_->centre()->materialColor()[3], 0.5f);
}

// The passes reach the kinds that take part in them: the frame rebuilds in the step pass, not in
// the animate pass.
TEST_F(LFrameLayerTest, RebuiltByTheStepPass) {
    animateAllLayers(1.0f);
    EXPECT_TRUE(frame_->isDirty());
    stepAllLayers();
    EXPECT_FALSE(frame_->isDirty());
}
