#include "game/anime/anime_sprite.h"
#include <algorithm>

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/graphics/screen.h"
#include "tools/content/frame_table_writer.h"

namespace {

// The effect texture cache as the sets see it: a texture per id and a use count per entry.
class FakeEffectTextures final : public LEffectTextureService {
public:
    RRef<RTexture> preloadEffectTexture(std::uint32_t id, bool) override {
        ++uses[id];
        return texture(id);
    }
    RRef<RTexture> getEffectTexture(std::uint32_t id, bool, std::int32_t) override {
        ++gets;
        return texture(id);
    }
    void releaseEffectTextureUse(std::uint32_t id) override {
        if (uses[id] > 0) --uses[id];
        released.push_back(id);
    }
    std::int32_t language() const override { return japanese ? 1 : 0; }
    bool onlinePlayActive() const override { return online; }

    RRef<RTexture> texture(std::uint32_t id) {
        RRef<RTexture>& t = textures[id];
        if (!t) t = makeRef<RTexture>();
        return t;
    }

    std::map<std::uint32_t, RRef<RTexture>> textures;
    std::map<std::uint32_t, int> uses;
    std::vector<std::uint32_t> released;
    int gets = 0;
    bool japanese = false, online = false;
};

class AnimeSetsTest : public ::testing::Test {
protected:
    void SetUp() override { setEffectTextureService(&fake_); }
    void TearDown() override { setEffectTextureService(nullptr); }
    FakeEffectTextures fake_;
};

}  // namespace

TEST_F(AnimeSetsTest, TableShapeAndLookup) {
    EXPECT_EQ(kAnimeSetTable[0].frameCount, 1);
    EXPECT_EQ(kAnimeSetTable[1].frameCount, 9);
    EXPECT_EQ(kAnimeSetTable[77].frameCount, 63);
    EXPECT_EQ(kAnimeSetTable[77].frames[1].x, 501);
    EXPECT_EQ(kAnimeSetGroupTable[1].count, 48u);
    EXPECT_EQ(kAnimeSetGroupTable[6].count, 8u);
    EXPECT_EQ(lookupAnimeFrame(4, 11)->textureId, 6);  // entry 11 / 3
    EXPECT_EQ(lookupAnimeFrame(4, 12), nullptr);
    EXPECT_EQ(lookupAnimeFrame(28, 2)->x, 356);
    EXPECT_EQ(lookupAnimeFrame(0xFFFF, 0), nullptr);
    EXPECT_EQ(lookupAnimeFrame(83, 0), nullptr);
}

// Set 4 has 4 entries lasting 3 units each: 12 units; without looping the sprite stops on
// the last unit and shows entry 3.
TEST_F(AnimeSetsTest, SpriteOnASetStopsOnItsLastEntry) {
    RRef<LAnimeSprite> sprite = makeRef<LAnimeSprite>(SCREEN_UI_WORLD0, 5);
    sprite->animeId = 4;
    EXPECT_FLOAT_EQ(sprite->frameCount(), 12.0f);
    sprite->setPlaying(true);
    for (int i = 0; i < 20; ++i) sprite->update(1.0f, SPRITE_PASS_VERTICES);
    EXPECT_FALSE(sprite->playing());
    EXPECT_FLOAT_EQ(sprite->position, 11.0f);
    EXPECT_EQ(sprite->texture(), fake_.texture(6));
    const int gets = fake_.gets;
    sprite->applyFrame();  // the same entry again changes nothing
    EXPECT_EQ(fake_.gets, gets);

    sprite->looping = true;
    sprite->setPlaying(true);
    sprite->update(1.0f, SPRITE_PASS_VERTICES);
    EXPECT_FLOAT_EQ(sprite->position, 0.0f);
    EXPECT_EQ(sprite->texture(), fake_.texture(3));

    // A position that is not a number shows the first entry.
    sprite->position = std::numeric_limits<float>::quiet_NaN();
    sprite->applyFrame();
    EXPECT_EQ(sprite->texture(), fake_.texture(3));
    sprite->position = 11.0f;
    sprite->applyFrame();
    sprite->position = -std::numeric_limits<float>::quiet_NaN();
    sprite->applyFrame();
    EXPECT_EQ(sprite->texture(), fake_.texture(3));

    sprite->animeId = 0xFFFF;
    EXPECT_FLOAT_EQ(sprite->frameCount(), 0.0f);
    sprite->applyFrame();
    EXPECT_FALSE(sprite->texture());
}

// A playing sprite advances in every update its screen gives it: both passes of a frame when
// it is visible (2 x dt), only the first when hidden; once stopped it stays. Set 28 has ten
// entries of one unit each.
TEST_F(AnimeSetsTest, APlayingSpriteAdvancesInEachPassItsScreenGivesIt) {
    RRef<R2dScreen> screen = makeRef<R2dScreen>(SCREEN_UI_WORLD0, 0, 16, 0u, "anime");
    RRef<LAnimeSprite> sprite = makeRef<LAnimeSprite>(SCREEN_UI_WORLD0, 5);
    ASSERT_EQ(sprite->screen(), screen.get());
    sprite->animeId = 28;
    sprite->applyFrame();
    screen->update(0.5f);
    EXPECT_FLOAT_EQ(sprite->position, 0.0f);  // not playing

    sprite->setPlaying(true);
    const std::pair<bool, float> frames[] = {{true, 1.0f}, {true, 2.0f}, {false, 2.5f}};
    for (auto [visible, position] : frames) {
        sprite->setVisible(visible);
        screen->update(0.5f);
        EXPECT_FLOAT_EQ(sprite->position, position) << visible;
    }
    EXPECT_EQ(sprite->texture(), fake_.texture(lookupAnimeFrame(28, 2)->textureId));

    sprite->setVisible(true);
    for (int i = 0; i < 10; ++i) screen->update(0.5f);
    EXPECT_FALSE(sprite->playing());
    EXPECT_FLOAT_EQ(sprite->position, 9.0f);
    screen->update(0.5f);
    EXPECT_FLOAT_EQ(sprite->position, 9.0f);
}

TEST_F(AnimeSetsTest, SpriteOnAnimeData) {
    RRef<LAnimeData> data = makeRef<LAnimeData>();
    const std::string table =
        writeFrameTable({{"a", {{0, "x.png", 1, 2, 3, 4, 0}, {1, "x.png", 5, 6, 0, 0, 0}}}});
    RRef<RMemBlock> block = RMemBlock_heap::create(table.size());
    std::copy(table.begin(), table.end(), block->data());
    ASSERT_TRUE(data->load(u"/a.txt", block));
    RRef<LAnimeSprite> sprite = makeRef<LAnimeSprite>(data, SCREEN_UI_WORLD0, 0);
    EXPECT_FLOAT_EQ(sprite->frameCount(), 2.0f);
    sprite->position = 7.0f;  // clamped to the last frame
    sprite->applyFrame();
    EXPECT_TRUE(sprite->frameValid());
    sprite->animeId = 3;
    sprite->applyFrame();
    EXPECT_FALSE(sprite->frameValid());
    sprite->animeId = 0xFFFF;
    sprite->applyFrame();
    EXPECT_FALSE(sprite->texture());
}

TEST_F(AnimeSetsTest, GroupAcquireAndReleaseCounts) {
    acquireAnimeSetTextures(false, kAnimeSetGroupTable[5]);  // sets 72-77
    // The entries on sheet 226: set 72's twelve, set 75's two, set 76's "G" and set 77's 63.
    EXPECT_EQ(fake_.uses[226], 12 + 2 + 1 + 63);
    releaseAnimeGroupTextures(5);
    EXPECT_EQ(fake_.uses[226], 0);
    releaseAnimeGroupTextures(5);  // already 0: stays 0
    EXPECT_EQ(fake_.uses[226], 0);

    fake_.released.clear();
    fake_.online = true;
    releaseAnimeGroupTextures(5);  // online play: 226 stands for 228
    EXPECT_NE(std::find(fake_.released.begin(), fake_.released.end(), 228u), fake_.released.end());
    EXPECT_EQ(std::find(fake_.released.begin(), fake_.released.end(), 226u), fake_.released.end());
    fake_.released.clear();
    fake_.online = false;
    fake_.japanese = true;
    releaseAnimeGroupTextures(5);  // Japanese sheets are 15 ids later
    EXPECT_NE(std::find(fake_.released.begin(), fake_.released.end(), 241u), fake_.released.end());
    EXPECT_EQ(std::find(fake_.released.begin(), fake_.released.end(), 226u), fake_.released.end());
    fake_.released.clear();
    releaseAnimeGroupTextures(0);
    releaseAnimeGroupTextures(10);
    EXPECT_TRUE(fake_.released.empty());
}
