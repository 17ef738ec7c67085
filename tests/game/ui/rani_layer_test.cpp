#include "game/ui/rani_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/files/file_test_support.h"
#include "game/ui/bustup_layer.h"
#include "tools/content/rani_writer.h"

namespace {

// An 8 x 8 canvas with five one-part frames (part 0 at (4, 6)); animation 0 shows frames 0-4
// once, animation 1 loops over them.
RaniSpec fiveFrames() {
    RaniSpec s;
    s.width = s.height = 8;
    s.partSlots = 2;
    for (std::uint8_t i = 0; i < 5; ++i) {
        s.images.push_back({120, 8, 8, std::vector<std::uint8_t>(64, i)});
        s.frames.push_back({i, 1, 1, {0}});
    }
    s.parts = {{0, 0, 4, 6, 8, 8}};
    s.animations = {{0, {0, 1, 2, 3, 4}, -1}, {1, {0, 1, 2, 3, 4}, -1}};
    return s;
}

// A source over the file's tables that writes no pixels: loads are recorded, and a streamed
// image arrives only when the test says so.
class FakeRaniSource final : public LRaniSource {
public:
    FakeRaniSource(const RaniSpec& spec, bool streaming)
        : bytes_(writeRani(spec)), streaming_(streaming) {
        view_.setUp(bytes_, std::uint32_t(bytes_.size()), true);
    }
    const RaniView& view() const override { return view_; }
    bool isStreaming() const override { return streaming_; }
    RRef<RTexture> createTexture() const override { return makeRef<RTexture>(); }
    bool loadImage(const RRef<RTexture>&, std::uint16_t frame, std::uint16_t) override {
        loaded.push_back(frame);
        return true;
    }
    bool requestImage(const RRef<RTexture>& texture, std::uint16_t frame) override {
        if (pending_) return false;
        pending_ = true, arrived_ = false;
        target_ = texture.get(), frame_ = frame;
        requested.push_back(frame);
        return true;
    }
    bool hasImageRequest() const override { return pending_; }
    std::uint16_t pollImage(const RRef<RTexture>& texture, std::uint16_t) override {
        if (!pending_ || !arrived_ || texture.get() != target_) return kRaniNone;
        pending_ = false;
        return frame_;
    }
    void arrive() { arrived_ = true; }

    std::vector<std::uint16_t> loaded, requested;

private:
    std::vector<std::uint8_t> bytes_;
    RaniView view_;
    bool streaming_;
    bool pending_ = false, arrived_ = false;
    const RTexture* target_ = nullptr;
    std::uint16_t frame_ = kRaniNone;
};

}  // namespace

// Not looping: steps 0-4 shown, then it stops with time 5 and step 4 still shown. Looping: from
// step 4 back to step 0.
TEST(LRaniLayer, LoopAndStop) {
    RRef<FakeRaniSource> source = makeRef<FakeRaniSource>(fiveFrames(), false);
    RRef<LRaniLayer8888> layer = makeRef<LRaniLayer8888>(0, 6, source, 42);
    layer->setPosition(100, 50, 0);
    layer->setScale(2, 2);
    layer->playing = true;
    layer->refresh();
    for (int i = 0; i < 6; ++i) layer->step();
    EXPECT_EQ(source->loaded, (std::vector<std::uint16_t>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(layer->playing);
    EXPECT_FLOAT_EQ(layer->time, 5.0f);
    EXPECT_EQ(layer->shownFrame(), 4);
    const RSprite& part = *layer->part(0);
    EXPECT_TRUE(part.isVisible());
    EXPECT_FLOAT_EQ(part.x(), 4 * 2 + 100.0f);  // part offset times the layer's scale
    EXPECT_FLOAT_EQ(part.y(), 6 * 2 + 50.0f);
    EXPECT_FLOAT_EQ(part.scaleX(), 2.0f);
    EXPECT_FALSE(layer->part(1)->isVisible());

    layer->animation = 1;
    layer->time = 4;
    layer->playing = true;
    EXPECT_TRUE(layer->isLoopingAnime());
    layer->step();
    EXPECT_TRUE(layer->playing);
    EXPECT_FLOAT_EQ(layer->time, 0.0f);
    EXPECT_EQ(layer->shownFrame(), 0);
    EXPECT_EQ(layer->userValue, 42);
}

// Streaming: a frame shows once its image has arrived; until then the previous one stays. A
// frame still held by the other texture comes back without a new request.
TEST(LRaniLayer, StreamingArrival) {
    RRef<FakeRaniSource> source = makeRef<FakeRaniSource>(fiveFrames(), true);
    RRef<LRaniLayer8888> layer = makeRef<LRaniLayer8888>(0, 6, source, 0);
    ASSERT_TRUE(layer->texture(1));
    layer->refresh();
    layer->refresh();
    EXPECT_EQ(source->requested, (std::vector<std::uint16_t>{0}));
    EXPECT_FALSE(layer->part(0)->isVisible());
    source->arrive();
    layer->refresh();
    EXPECT_EQ(layer->shownFrame(), 0);
    EXPECT_TRUE(layer->part(0)->isVisible());
    EXPECT_EQ(layer->part(0)->texture(), layer->texture(layer->frontTexture()));

    layer->playing = true;
    layer->step();  // step 1 asked for; frame 0 stays until it arrives
    EXPECT_EQ(source->requested.back(), 1);
    EXPECT_EQ(layer->shownFrame(), 0);
    EXPECT_TRUE(layer->part(0)->isVisible());
    source->arrive();
    layer->playing = false;
    layer->refresh();
    EXPECT_EQ(layer->shownFrame(), 1);

    layer->time = 0;
    layer->refresh();
    EXPECT_EQ(layer->shownFrame(), 0);
    EXPECT_EQ(source->requested.size(), 2u);
}

TEST(LRaniLayer, The4444LayerIgnoresScreenAndPriority) {
    RRef<LRaniLayer4444> layer = makeRef<LRaniLayer4444>(3, 100, nullptr, 0);
    EXPECT_EQ(layer->screenId(), 0);
    EXPECT_EQ(layer->priority(), 7);
    EXPECT_EQ(layer->variant, 0xFFFFFFFFu);
    EXPECT_FALSE(layer->isLoopingAnime());
    layer->step();  // without a loader: nothing
}

namespace {

class PortraitSlots : public FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        RaniSpec s = fiveFrames();
        s.animations.push_back({0, {2, 3}, -1});  // animation 2
        writeData("/spec_win/bu/BUP_03_zozo.rani", writeRani(s));
        writeData("/spec_win/bu/BUP_04_alleg.rani", writeRani(fiveFrames()));
        createBustupLayers(0.0f, 0.3f);
    }
    void TearDown() override {
        releaseBustupLayers();
        FileTest::TearDown();
    }
};

}  // namespace

TEST_F(PortraitSlots, SetMoveAndHide) {
    ASSERT_TRUE(bustupLayersExist());
    EXPECT_EQ(bustupLayer(0)->position(), (LVec3{200, 240, 0}));
    EXPECT_EQ(bustupLayer(2)->position(), (LVec3{340, 240, 0.6f}));

    setBustup(1, 3, 2);
    LBustupLayer* left = bustupLayer(1);
    ASSERT_TRUE(left->rani());
    EXPECT_EQ(left->position(), (LVec3{60, 240, 0.3f}));
    EXPECT_EQ(left->scale(), (LVec2{0.3333f, 0.3333f}));
    EXPECT_EQ(left->animation, 2);
    EXPECT_TRUE(left->playing);
    const LRaniSource* loaded = left->rani().get();
    setBustup(1, 3, 1);  // the same picture is not read again
    EXPECT_EQ(left->rani().get(), loaded);
    EXPECT_EQ(left->animation, 1);

    setBustup(0, 4, 2);  // no animation 2 in that file: animation 0
    EXPECT_EQ(bustupLayer(0)->animation, 0);
    setBustupPosition(0, 2);
    EXPECT_EQ(bustupLayer(0)->position(), (LVec3{340, 240, 0}));

    setBustup(1, 0, 0);
    EXPECT_FALSE(left->rani());
    hideAllBustups();
    EXPECT_FALSE(bustupLayer(0)->rani());
}

// Slots, pictures and position rows out of range change nothing; neither does anything while
// the slots do not exist.
TEST_F(PortraitSlots, OutOfRangeDoesNothing) {
    setBustup(3, 3, 0);
    setBustup(-1, 3, 0);
    setBustup(0, 19, 0);
    setBustup(0, -2, 0);
    setBustupPosition(0, 3);
    setBustupExpression(7, 1);
    EXPECT_FALSE(bustupLayer(0)->rani());
    EXPECT_EQ(bustupLayer(0)->picture(), 0);
    EXPECT_EQ(bustupLayer(0)->position(), (LVec3{200, 240, 0}));
    EXPECT_EQ(bustupLayer(3), nullptr);

    setBustup(2, 5, 0);  // a picture whose file is missing stays empty
    EXPECT_FALSE(bustupLayer(2)->rani());

    releaseBustupLayers();
    setBustup(0, 3, 0);
    hideAllBustups();
    EXPECT_EQ(bustupLayer(0), nullptr);
}
