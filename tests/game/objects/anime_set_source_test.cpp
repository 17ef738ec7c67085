/*
 * Checks how animation sets become numbered frames, and how a player shows them on a textured
 * quad. The fixture needs an OpenGL context and puts a fake effect texture service in place of the
 * global one, so look-ups can be counted and the sheet size is known. A frame goes from
 * evalAnimation, which picks the entry, to updateFrame, which puts its texture and rectangle on
 * slot 0 of the source.
 */
#include "game/objects/anime_set_source.h"

#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include "engine/graphics/gl_test_context.h"
#include "engine/graphics/shader_tables.h"
#include "engine/graphics/vertex_format.h"
#include "game/anime/anime_sets.h"
#include "game/objects/anime_player.h"

namespace {

// Effect textures of 512 x 256 px for every id; counts the look-ups.
class TestEffects : public LEffectTextureService {
public:
    RRef<RTexture> sheet;
    std::vector<std::uint32_t> asked;
    // Preloads are not recorded, so the list holds only the look-ups made through
    // getEffectTexture.
    RRef<RTexture> preloadEffectTexture(std::uint32_t, bool) override { return sheet; }
    RRef<RTexture> getEffectTexture(std::uint32_t id, bool, std::int32_t) override {
        asked.push_back(id);
        return sheet;
    }
    void releaseEffectTextureUse(std::uint32_t) override {}
    std::int32_t language() const override { return 0; }
    bool onlinePlayActive() const override { return false; }
};

class AnimeSetSource : public ::testing::Test {
protected:
    LStageWorld world;  // first made, last dropped

protected:
    void SetUp() override {
        if (!GlTestContext::get()) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "no OpenGL context";
        GlTestContext::recordLimits();
        buildVertexFormats();
        effects.sheet = makeRef<RTexture>();
        ASSERT_TRUE(effects.sheet->create(512, 256, 512, 256, 10, 1));
        setEffectTextureService(&effects);
        source = makeRef<LAnimeSetSource>();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp skipped, so the same check keeps it from
        // undoing a setup that never happened.
        if (!GlTestContext::get()) return;
        setGlLimits(0.0f, 1024);
        // The global service points at a member of this fixture and must be cleared before the
        // fixture is destroyed.
        setEffectTextureService(nullptr);
        source = nullptr;
        effects.sheet = nullptr;
        releaseVertexFormats();
    }
    std::array<float, 2> texCoord(std::uint32_t vertex) const {
        const RVertexArray& array = source->slotMesh(0)->vertexBuffer()->array();
        // The stride is added before the cast to float, so it counts in the units of the array's
        // own pointer, not in floats.
        const auto* uv = reinterpret_cast<const float*>(array.pointer(SEM_TEXCOORD0) +
                                                        vertex * array.stride(SEM_TEXCOORD0));
        return {uv[0], uv[1]};
    }
    TestEffects effects;
    RRef<LAnimeSetSource> source;
};

}  // namespace

// Set 4: four entries lasting 3 units each, looping; set 28: ten entries, one unit each.
TEST_F(AnimeSetSource, CountsLoopsAndEntriesAcrossSets) {
    EXPECT_EQ(source->frameCount(4), 12);
    EXPECT_TRUE(source->isLooping(4));
    EXPECT_EQ(source->frameCount(28), 10);
    EXPECT_FALSE(source->isLooping(28));
    EXPECT_EQ(source->frameCount(83), 0);
    // Units 3 and 5 both fall in entry 1, since each entry covers three units, and so share one
    // id.
    EXPECT_EQ(source->frameId(4, 5, 0), source->frameId(4, 3, 0));
    // Unit 11 is in entry 3; ids run on from the set's first entry.
    EXPECT_EQ(source->frameId(4, 11, 0), source->frameId(4, 0, 0) + 3);
    // The set loops, but the source does not wrap the index itself: 12 is one past the end and has
    // no frame.
    EXPECT_EQ(source->frameId(4, 12, 0), kNoFrameId);
    // Entry 0 of two different sets are different records.
    EXPECT_NE(source->frameId(28, 0, 0), source->frameId(54, 0, 0));
    EXPECT_EQ(source->frameId(kNoAnimation, 0, 0), kNoFrameId);
}

// The player shows each new entry once: its effect texture on the quad, cut to its rectangle;
// an entry with texture id 0 shows none.
TEST_F(AnimeSetSource, PlayerShowsTheEntryOnItsQuad) {
    LAnimePlayer player;
    player.initQuad(source);
    ASSERT_TRUE(player.sharedMode());
    evalAnimation(player, 28, 0, {1, 1, 1}, 0, false, nullptr);
    // The first entry counts as a new record although it has no texture, so the update reports a
    // change without asking the service.
    EXPECT_TRUE(player.updateFrame());
    EXPECT_FALSE(source->slotTexture(0));
    EXPECT_TRUE(effects.asked.empty());

    evalAnimation(player, 28, 0, {1, 1, 1}, 1, false, nullptr);  // (223, 324, 196, 16, 16)
    EXPECT_TRUE(player.updateFrame());
    EXPECT_FALSE(player.updateFrame());
    // The repeated update above made no second look-up.
    EXPECT_EQ(effects.asked, std::vector<std::uint32_t>{223});
    EXPECT_EQ(source->slotTexture(0), effects.sheet.get());
    const RBox& box = source->slotMesh(0)->bounds();
    EXPECT_FLOAT_EQ(box.max.x - box.min.x, 16 * kAnimeSetPixelScale);
    // Vertices 2 and 3 are opposite corners. The rectangle starts at (324, 196) and is 16 px each
    // way, so it ends at (340, 212); dividing by the 512 x 256 sheet gives the coordinates.
    const auto topLeft = texCoord(2), bottomRight = texCoord(3);
    EXPECT_FLOAT_EQ(topLeft[0], 324.0f / 512);
    EXPECT_FLOAT_EQ(topLeft[1], 196.0f / 256);
    EXPECT_FLOAT_EQ(bottomRight[0], 340.0f / 512);
    EXPECT_FLOAT_EQ(bottomRight[1], 212.0f / 256);
}
