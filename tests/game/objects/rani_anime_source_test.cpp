#include "game/objects/rani_anime_source.h"

#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include "engine/core/files/file_test_support.h"
#include "engine/graphics/gl_test_context.h"
#include "engine/graphics/image_bytes_local.h"
#include "engine/graphics/rani_fixture.h"
#include "engine/graphics/vertex_format.h"
#include "game/objects/display_object.h"
#include "game/objects/shared_animation.h"
#include "tools/content/rbox_writer.h"

namespace {

// Animation 0 of the fixture loops over frames 0, 1, 2 (images 0, 1, 2; image 2 lies beyond the
// leading part); frame 0 has two parts, frames 1 and 2 one each. Image n holds indices
// 16n .. 16n + 7; palette p holds 0x1000 (p + 1) + index.
constexpr std::uint16_t kAnim = 0;

std::uint16_t firstTexel(const LAnimeSource& source, int slot) {
    RTexture* texture = source.slotTexture(slot);
    return texture ? readLe16(texture->pixelImage().row(0)) : 0;
}

std::uint32_t usedIndices(const LAnimeSource& source, int slot) {
    RMesh* mesh = source.slotMesh(slot);
    return mesh ? mesh->usedIndexCount() : 0;
}

class RaniAnimeSource : public FileTest {
protected:
    LStageWorld world;  // first made, last dropped

protected:
    void SetUp() override {
        if (!GlTestContext::get()) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "no OpenGL context";
        GlTestContext::recordLimits();
        buildVertexFormats();
        FileTest::SetUp();
        writeData("/a.rani", writeRani(rani_fixture::spec()));
    }
    void TearDown() override {
        if (!GlTestContext::get()) return;
        setGlLimits(0.0f, 1024);
        FileTest::TearDown();
        releaseVertexFormats();
    }
    RRef<RRaniLoader4444> load(bool streaming) {
        RRef<RRaniLoader4444> rani = makeRef<RRaniLoader4444>();
        EXPECT_TRUE(rani->load(streaming, u"/a.rani"));
        return rani;
    }
    static void step(LAnimePlayer& player, float speed, std::uint16_t flags = 0) {
        evalAnimation(player, kAnim, flags, {1, 1, 1}, speed, false, nullptr);
    }
};

}  // namespace

TEST_F(RaniAnimeSource, AnswersFromTheLoadersFile) {
    RRef<LRaniAnimeSource> source = makeRef<LRaniAnimeSource>(load(false));
    EXPECT_TRUE(source->hasFrameTable());
    EXPECT_FALSE(source->isStreaming());
    EXPECT_EQ(source->frameCount(0), 3);
    EXPECT_TRUE(source->isLooping(0));
    EXPECT_EQ(source->frameCount(1), 3);
    EXPECT_FALSE(source->isLooping(1));
    EXPECT_EQ(source->frameCount(7), 0);
    EXPECT_EQ(source->frameId(0, 2, 0xFFFF), 2);
    EXPECT_EQ(source->frameId(1, 2, 1), 109);       // four ids per step: 4 x 2 + 1
    EXPECT_EQ(source->frameId(1, 1, 0xFFFF), 102);  // no variant: the step's third id
    EXPECT_EQ(source->frameId(0, 3, 0), kNoFrameId);
    LPalette4444 palette{};
    ASSERT_TRUE(source->copyPalette(1, palette));
    EXPECT_EQ(palette[5], 0x2005);
    // One texture and part mesh for whole-file data, made at once.
    EXPECT_TRUE(source->slotTexture(0) && source->slotMesh(0));
    EXPECT_FALSE(source->slotTexture(1));

    RRef<LRaniAnimeSource> empty = makeRef<LRaniAnimeSource>(makeRef<RRaniLoader4444>());
    EXPECT_FALSE(empty->hasFrameTable());
    EXPECT_EQ(empty->frameId(0, 0, 0), kNoFrameId);
    EXPECT_FALSE(empty->loadImage(0, 0, palette));
}

// Whole-file data: each new frame is loaded into the one slot with the tinted palette of the
// flags, and its parts into the slot's mesh.
TEST_F(RaniAnimeSource, WholeFileFramesWithTheirTint) {
    LAnimePlayer player;
    ASSERT_TRUE(bindRaniAnimation(player, load(false)));
    const LAnimeSource& source = *player.source();
    step(player, 0, 0x0001);  // palette 1, no tint
    ASSERT_TRUE(player.updateFrame());
    EXPECT_EQ(firstTexel(source, 0), 0x2000);
    EXPECT_EQ(usedIndices(source, 0), 24u);
    EXPECT_FALSE(player.updateFrame());

    step(player, 1, 0x0501);  // frame 1 with tint kind 5
    ASSERT_TRUE(player.updateFrame());
    LPalette4444 tinted{};
    ASSERT_TRUE(source.copyPalette(1, tinted));
    applyPaletteTint(tinted, 5);
    EXPECT_NE(tinted[16], 0x2010);
    EXPECT_EQ(firstTexel(source, 0), tinted[16]);
    EXPECT_EQ(usedIndices(source, 0), 12u);
}

// Streaming data: the front slot keeps its image until the back one has arrived, then they swap.
TEST_F(RaniAnimeSource, StreamingSwapsWhenTheImageArrives) {
    RRef<RRaniLoader4444> rani = load(true);
    LAnimePlayer player;
    ASSERT_TRUE(bindRaniAnimation(player, rani));
    const LAnimeSource& source = *player.source();
    EXPECT_TRUE(source.slotTexture(0) && source.slotTexture(1));
    step(player, 0);
    ASSERT_TRUE(player.updateFrame());  // image 0 is in memory: at once
    EXPECT_EQ(player.frontSlot(), 1);
    EXPECT_EQ(firstTexel(source, 1), 0x1000);

    step(player, 2);  // frame 2: image 2 is read from the file
    if (!player.updateFrame()) {
        EXPECT_EQ(player.frontSlot(), 1);
        rani->waitImageRead();
        ASSERT_TRUE(player.updateFrame());
    }
    EXPECT_EQ(player.frontSlot(), 0);
    EXPECT_EQ(firstTexel(source, 0), 0x1020);
    EXPECT_EQ(usedIndices(source, 0), 12u);
    EXPECT_EQ(firstTexel(source, 1), 0x1000);  // the old image stayed where it was
}

// Sources sharing a streaming loader take turns: the second one's request starts once the
// first has taken its image, and a source dropped mid-read gives the loader back.
TEST_F(RaniAnimeSource, SourcesSharingALoaderTakeTurns) {
    RRef<RRaniLoader4444> rani = load(true);
    RRef<LRaniAnimeSource> first = makeRef<LRaniAnimeSource>(rani);
    RRef<LRaniAnimeSource> second = makeRef<LRaniAnimeSource>(rani);
    const LPalette4444 palette{};
    first->requestImage(1, 2, palette);
    EXPECT_TRUE(rani->isRequestFor(first->slotTexture(1)));
    second->requestImage(1, 2, palette);  // the loader is busy: it waits
    rani->waitImageRead();
    EXPECT_EQ(second->pollImage(), kNoFrameId);  // not its request
    EXPECT_EQ(first->pollImage(), 2);
    EXPECT_EQ(usedIndices(*first, 1), 12u);
    std::uint16_t arrived = second->pollImage();  // its read starts now
    if (arrived == kNoFrameId) {
        rani->waitImageRead();
        arrived = second->pollImage();
    }
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(usedIndices(*second, 1), 12u);

    RRef<LRaniAnimeSource> third = makeRef<LRaniAnimeSource>(rani);
    third->requestImage(0, 2, palette);
    EXPECT_TRUE(rani->isImageRequestPending());
    third = nullptr;  // mid-read
    EXPECT_FALSE(rani->isImageRequestPending());
    first->requestImage(0, 1, palette);
    EXPECT_EQ(first->pollImage(), 1);  // in memory: at once
}

TEST_F(RaniAnimeSource, FrameBoxesComeWithTheBind) {
    RboxContent content;
    content.boxes = {{0, 0, 0, 1, 1, 1}};
    content.entries = {{3, rboxBoxesPayload({0})}};
    content.tracks = {{1, {0}}};
    content.animations = {{kAnim, 3, {0}}};
    writeData("/a.rbox", writeRbox(content));
    RRef<RRboxLoader> boxes = makeRef<RRboxLoader>();
    ASSERT_TRUE(boxes->load(u"/a.rbox", 0));
    LAnimePlayer player;
    ASSERT_TRUE(bindRaniAnimation(player, load(false), boxes.get()));
    EXPECT_TRUE(player.hasBoxes());
    EXPECT_FALSE(player.sharedMode());
    EXPECT_FALSE(bindRaniAnimation(player, nullptr));
}

namespace {

class TestResources : public LAnimationResources {
public:
    RRef<RRaniLoader4444> shared[3];
    RRef<RRaniLoader4444> getSharedRaniResource(int index) override {
        return index >= 0 && index < 3 ? shared[index] : nullptr;
    }
    RRef<RRaniLoader4444> getCharaResource(int, int, int) override { return nullptr; }
    RRef<RRboxLoader> getCharaBoxResource(int, int, int) override { return nullptr; }
};

}  // namespace

// Shared animations are the application's preloaded loaders, bound without frame boxes; an
// empty entry leaves the object without animation data.
TEST_F(RaniAnimeSource, SharedAnimationsByIndex) {
    TestResources resources;
    resources.shared[1] = load(false);
    LDisplay object;
    EXPECT_FALSE(setSharedAnimation(object, 1));  // nothing installed
    setAnimationResources(&resources);
    EXPECT_TRUE(setSharedAnimation(object, 1));
    auto* source = dynamic_cast<LRaniAnimeSource*>(object.animePlayer.source());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->loader(), resources.shared[1]);
    EXPECT_FALSE(object.animePlayer.hasBoxes());
    EXPECT_FALSE(setSharedAnimation(object, 2));
    EXPECT_FALSE(object.animePlayer.source());
    setAnimationResources(nullptr);
}
