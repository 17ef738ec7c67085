#include "game/shots/effect_texture_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "shots_test_support.h"

namespace {

class EffectTextureCacheTest : public ::testing::Test {
protected:
    MemoryTextureHost host;
    LEffectTextureCache cache{host};
};

TEST(EffectTextureTable, PathsByRange) {
    EXPECT_EQ(kEffectTexturePaths[0], nullptr);
    for (std::uint32_t id = 1; id < kEffectTextureIdCount; ++id) {
        ASSERT_NE(kEffectTexturePaths[id], nullptr) << id;
        const std::u16string_view path = kEffectTexturePaths[id];
        const std::u16string_view prefix = id <= kLastEffectSpriteId   ? u"/spec_win/effect/"
                                           : id <= kLastEnglishSheetId ? u"/spec_win/lang_en/ui/"
                                                                       : u"/spec_win/lang_jp/ui/";
        EXPECT_EQ(path.substr(0, prefix.size()), prefix) << id;
    }
    EXPECT_EQ(std::u16string_view(kEffectTexturePaths[1]), u"/spec_win/effect/shadow.rtex");
    EXPECT_EQ(std::u16string_view(kEffectTexturePaths[67]),
              u"/spec_win/effect/32x32/doku/doku_0014.rtex");
    EXPECT_EQ(std::u16string_view(kEffectTexturePaths[209]),
              u"/spec_win/effect/gamenkousei/hit_9.rtex");
    EXPECT_EQ(std::u16string_view(kEffectTexturePaths[238]),
              u"/spec_win/lang_jp/ui/common_all_ui.rtex");
    EXPECT_EQ(std::u16string_view(kEffectTexturePaths[251]),
              u"/spec_win/lang_jp/ui/TITLE_menu_01_B.rtex");
}

TEST(EffectTextureTable, ResolutionByLanguageAndOnlinePlay) {
    struct Case {
        std::uint32_t id;
        std::int32_t language;
        bool online;
        std::uint32_t want;
    };
    const Case cases[] = {{225, 1, true, 242},  {226, 1, true, 243},  {225, 0, true, 227},
                          {226, 0, true, 228},  {225, 0, false, 225}, {225, 1, false, 240},
                          {222, 1, false, 237}, {236, 1, false, 251}, {19, 1, true, 19},
                          {237, 1, false, 237}};
    for (const Case& c : cases)
        EXPECT_EQ(resolveEffectTextureId(c.id, c.language, c.online), c.want)
            << c.id << " " << c.language << " " << c.online;
}

// Before any preload the spawners' look-up (with fallback) finds the white texture; without the
// fallback there is nothing.
TEST_F(EffectTextureCacheTest, WhiteFallbackBeforePreload) {
    EXPECT_EQ(cache.getEffectTexture(19, true, kTextureLanguageCurrent), host.white);
    EXPECT_EQ(cache.getEffectTexture(19, false, kTextureLanguageCurrent), nullptr);
    EXPECT_TRUE(host.loaded.empty());
    for (std::uint32_t id : {252u, 253u, 0xFFFFu}) {
        EXPECT_EQ(cache.getEffectTexture(id, true, kTextureLanguageCurrent), nullptr);
        EXPECT_EQ(cache.preloadEffectTexture(id, true), nullptr);
        EXPECT_EQ(cache.acquireEffectTexture(id, 0), nullptr);
    }
}

// Both languages fill both entries; the current language's comes back, and the current language
// is read at each look-up.
TEST_F(EffectTextureCacheTest, PreloadBothLanguages) {
    host.language = 1;
    const RRef<RTexture> got = cache.preloadEffectTexture(kTexCommonUiSheet, true);
    const RRef<RTexture> en = cache.getEffectTexture(223, false, kTextureLanguageEnglish);
    const RRef<RTexture> jp = cache.getEffectTexture(223, false, kTextureLanguageJapanese);
    ASSERT_TRUE(en && jp);
    EXPECT_NE(en, jp);
    EXPECT_EQ(got, jp);
    EXPECT_EQ(cache.getEffectTexture(238, false, kTextureLanguageEnglish), jp);
    EXPECT_EQ(cache.useCount(223), 1u);
    EXPECT_EQ(cache.useCount(238), 1u);
    host.language = 0;
    EXPECT_EQ(cache.getEffectTexture(223, false, kTextureLanguageCurrent), en);
}

// The interface sheets draw at a third of their pixel size; effect sprites at their own.
TEST_F(EffectTextureCacheTest, SheetsAtAThird) {
    const RRef<RTexture> sheet = cache.preloadEffectTexture(kTexCommonUiSheet, false);
    ASSERT_TRUE(sheet);
    EXPECT_FLOAT_EQ(sheet->displayWidth(), 256);
    EXPECT_FLOAT_EQ(sheet->displayHeight(), 128);
    const RRef<RTexture> flare = cache.preloadEffectTexture(kTexFlare, false);
    ASSERT_TRUE(flare);
    EXPECT_FLOAT_EQ(flare->displayWidth(), 32);
}

// A file that cannot be read leaves the entry empty but counts the use; the next acquisition
// reads again. Each texture is read once while it is cached.
TEST_F(EffectTextureCacheTest, FailedLoadRetries) {
    host.missing = {kEffectTexturePaths[19]};
    EXPECT_EQ(cache.acquireEffectTexture(19, 0), nullptr);
    EXPECT_EQ(cache.useCount(19), 1u);
    host.missing.clear();
    EXPECT_NE(cache.acquireEffectTexture(19, 0), nullptr);
    EXPECT_NE(cache.acquireEffectTexture(19, 0), nullptr);
    EXPECT_EQ(cache.useCount(19), 3u);
    EXPECT_EQ(host.loaded.size(), 2u);
    EXPECT_EQ(cache.acquireEffectTexture(0, 0), nullptr);  // id 0 has no file
}

TEST_F(EffectTextureCacheTest, ReleaseEmptiesTheCache) {
    for (std::uint32_t id = 1; id < kEffectTextureIdCount; ++id)
        cache.preloadEffectTexture(id, true);
    cache.releaseEffectTextures();
    for (std::uint32_t id = 0; id < kEffectTextureIdCount; ++id) {
        EXPECT_EQ(cache.useCount(id), 0u) << id;
        EXPECT_EQ(cache.getEffectTexture(id, false, kTextureLanguageCurrent), nullptr) << id;
    }
}

// Giving back the last use of an entry drops its texture (the anime sets' groups do this).
TEST_F(EffectTextureCacheTest, LastUseReleased) {
    cache.acquireEffectTexture(30, 0);
    cache.acquireEffectTexture(30, 0);
    cache.releaseEffectTextureUse(30);
    EXPECT_NE(cache.getEffectTexture(30, false, 0), nullptr);
    cache.releaseEffectTextureUse(30);
    EXPECT_EQ(cache.getEffectTexture(30, false, 0), nullptr);
    cache.releaseEffectTextureUse(30);
    EXPECT_EQ(cache.useCount(30), 0u);
}

// A mode's group gives back the very entries its acquisition took, though the player changed the
// language in the options or went online or off while the mode ran: every entry keeps the uses
// and the texture it had before the mode (the shared sets' sheets of both languages, which the
// set-up loaded, stay loaded).
TEST_F(EffectTextureCacheTest, GroupsGiveBackWhatTheyTook) {
    struct Case {
        const char* name;
        int group;
        std::int32_t languageBefore, languageAfter;
        bool onlineBefore, onlineAfter;
    };
    const Case cases[] = {
        {"options, English to Japanese", 3, 0, 1, false, false},
        {"options, Japanese to English", 3, 1, 0, false, false},
        {"list screens, going online", 5, 0, 0, false, true},
        {"list screens, Japanese, leaving online play", 5, 1, 1, true, false},
        {"level-up, English to Japanese", 4, 0, 1, false, false},
    };
    setEffectTextureService(&cache);
    for (const Case& c : cases) {
        cache.releaseEffectTextures();
        host.language = c.languageBefore;
        host.online = c.onlineBefore;
        acquireAnimeSetTextures(true, kAnimeSetGroupTable[1]);  // as at set-up
        std::vector<std::uint32_t> before(kEffectTextureIdCount);
        for (std::uint32_t id = 0; id < kEffectTextureIdCount; ++id)
            before[id] = cache.useCount(id);
        acquireAnimeSetTextures(false, kAnimeSetGroupTable[std::size_t(c.group)]);
        host.language = c.languageAfter;
        host.online = c.onlineAfter;
        releaseAnimeGroupTextures(c.group);
        host.online = false;  // the entries read as they are
        for (std::uint32_t id = 1; id < kEffectTextureIdCount; ++id) {
            EXPECT_EQ(cache.useCount(id), before[id]) << c.name << ": entry " << id;
            if (before[id] > 0)
                EXPECT_NE(cache.getEffectTexture(id, false, kTextureLanguageEnglish), nullptr)
                    << c.name << ": entry " << id << " lost its texture";
        }
        releaseAnimeGroupTextures(1);
    }
    setEffectTextureService(nullptr);
}

}  // namespace
