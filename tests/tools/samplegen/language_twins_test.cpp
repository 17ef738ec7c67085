// The sample root's language twins: every file below /spec_win/lang_en/ has its twin below
// /spec_win/lang_jp/, which the game loads in Japanese. A twin that is the English file byte for
// byte shows a Japanese player the English words; only a picture without words may be shared, and
// the sheets' twins differ where their words are and nowhere else, so that nothing else moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/rtex_reader.h"
#include "game/anime/anime_sets.h"
#include "game/shots/effect_texture_table.h"
#include "tests/tools/samplegen/generated_root.h"

namespace language_twins_test {

using sample_test::generatedBlock;
using sample_test::generatedRoot;

constexpr std::string_view kEnglish = "/spec_win/lang_en/", kJapanese = "/spec_win/lang_jp/";

// The twins that may be the same file, below their language's folder, each with its reason.
struct SharedTwin {
    std::string_view file;
    const char* reason;
};
const SharedTwin kSharedTwins[] = {
    {"misc/quest_target.rani", "round badges of colours and pips, one a target kind, no words"},
};

// Every English file has its Japanese twin, and the two differ unless the list above names them;
// a pair the list names that differs is no longer shared and leaves the list.
TEST(LanguageTwins, EveryTwinDiffersUnlessItIsAPictureWithoutWords) {
    int pairs = 0, shared = 0;
    for (const auto& [path, english] : generatedRoot().files()) {
        if (!path.starts_with(kEnglish)) continue;
        const std::string_view file = std::string_view(path).substr(kEnglish.size());
        SCOPED_TRACE(std::string(file));
        const std::vector<std::uint8_t>* japanese =
            generatedRoot().find(std::string(kJapanese) + std::string(file));
        ASSERT_NE(japanese, nullptr) << "no Japanese twin";
        ++pairs;
        const auto listed = std::find_if(std::begin(kSharedTwins), std::end(kSharedTwins),
                                         [&](const SharedTwin& s) { return s.file == file; });
        const bool same = english == *japanese;
        shared += same;
        if (listed == std::end(kSharedTwins))
            EXPECT_FALSE(same) << "the Japanese twin is the English file, words and all";
        else
            EXPECT_TRUE(same) << "listed as shared (" << listed->reason << ") but drawn apart";
    }
    EXPECT_GT(pairs, 0);
    std::printf("[ twins    ] %d pairs, %d shared\n", pairs, shared);
}

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// A place of a sheet's words: an anime set's frame, or a box inside it (in the frame's own
// pixels; an empty box is the whole frame).
struct WordPlace {
    const char* what;
    std::uint16_t set, frame;
    Box within;
};

// The sheets whose twins carry each language's words, with every place their words stand.
struct WordSheet {
    std::uint16_t texture;  // the English sheet's effect texture
    std::vector<WordPlace> words;
};
const WordSheet kWordSheets[] = {
    {229,  // option_ui.rtex
     {{"options' title", 63, 1, {120, 6, 160, 22}},
      {"music row", 63, 1, {40, 41, 130, 14}},
      {"sound effects row", 63, 1, {40, 77, 130, 14}},
      {"voices row", 63, 1, {40, 113, 130, 14}},
      {"character reset row", 63, 1, {40, 159, 160, 14}},
      {"data reset row", 63, 1, {40, 179, 160, 14}},
      {"language row", 63, 1, {40, 197, 90, 14}},
      {"confirm prompt", 36, 1, {22, 1, 48, 16}},
      {"corner mark", 36, 2, {16, 1, 32, 16}},
      {"sort pill", 36, 8, {20, 1, 34, 16}}}},
    {230,  // para_up_ui.rtex
     {{"level-up title", 65, 1, {100, 15, 200, 24}},
      {"level-up hint", 65, 1, {32, 43, 336, 16}},
      {"panel's title", 65, 2, {88, 15, 200, 24}},
      {"panel's hint", 65, 2, {20, 43, 336, 16}},
      {"vitality label", 67, 2, {15, 0, 21, 16}},
      {"piety label", 67, 3, {15, 0, 21, 16}},
      {"attack label", 67, 4, {15, 0, 21, 16}},
      {"defence label", 67, 5, {15, 0, 21, 16}},
      {"mind label", 67, 6, {15, 0, 21, 16}},
      {"speed label", 67, 7, {15, 0, 21, 16}},
      {"points label", 67, 12, {}}}},
    {232,  // ranking_ui.rtex
     {{"ranking's title", 79, 1, {100, 10, 200, 22}},
      {"dim world tab", 79, 1, {127, 219, 56, 18}},
      {"dim around tab", 79, 1, {217, 219, 56, 18}},
      {"dim friends tab", 79, 1, {308, 219, 56, 18}},
      {"lit world tab", 79, 2, {}},
      {"lit around tab", 79, 3, {}},
      {"lit friends tab", 79, 4, {}}}},
};

// A stored sheet's pixels (16 bits each), read through the engine's reader.
struct Sheet {
    int width = 0, height = 0;
    std::vector<std::uint16_t> pixels;
    std::uint16_t at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};
Sheet readSheet(const char16_t* path) {
    const std::string name(path, path + std::char_traits<char16_t>::length(path));
    const RRef<RMemBlock> file = generatedBlock(name);
    RRtexReader reader;
    Sheet s;
    if (!file || !reader.open(file) || (reader.needsDecode() && !reader.decode(0)) ||
        !reader.pixelData() || reader.bitsPerPixel() != 16)
        return s;
    s.width = reader.imageWidth(), s.height = reader.imageHeight();
    for (int y = 0; y < s.height; ++y) {
        const std::uint8_t* row = reader.pixelData() + std::size_t(y) * reader.rowBytes();
        for (int x = 0; x < s.width; ++x)
            s.pixels.push_back(std::uint16_t(row[2 * x] | row[2 * x + 1] << 8));
    }
    return s;
}

// Each place of a sheet's words differs between the twins, and the twins differ nowhere else (a
// glyph's dark rim may reach two pixels past its box).
TEST(LanguageTwins, TheSheetsDifferWhereTheirWordsStandAndNowhereElse) {
    for (const WordSheet& w : kWordSheets) {
        const char16_t* englishPath = kEffectTexturePaths[w.texture];
        SCOPED_TRACE(std::string(englishPath,
                                 englishPath + std::char_traits<char16_t>::length(englishPath)));
        const Sheet english = readSheet(englishPath);
        const Sheet japanese =
            readSheet(kEffectTexturePaths[resolveEffectTextureId(w.texture, 1, false)]);
        ASSERT_GT(english.width, 0) << "the English sheet does not read";
        ASSERT_EQ(japanese.width, english.width);
        ASSERT_EQ(japanese.height, english.height);
        std::vector<Box> places;
        for (const WordPlace& p : w.words) {
            SCOPED_TRACE(p.what);
            const AnimeSetFrame* f = lookupAnimeFrame(p.set, p.frame);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->textureId, w.texture);
            const Box b = p.within.width ? Box{f->x + p.within.x, f->y + p.within.y, p.within.width,
                                               p.within.height}
                                         : Box{f->x, f->y, f->width, f->height};
            ASSERT_LE(b.x + b.width, english.width);
            ASSERT_LE(b.y + b.height, english.height);
            places.push_back(b);
            int apart = 0;
            for (int y = b.y; y < b.y + b.height; ++y)
                for (int x = b.x; x < b.x + b.width; ++x)
                    apart += english.at(x, y) != japanese.at(x, y);
            EXPECT_GT(apart, 20) << "the same words in both languages";
        }
        int strays = 0, strayX = -1, strayY = -1;
        for (int y = 0; y < english.height; ++y)
            for (int x = 0; x < english.width; ++x) {
                if (english.at(x, y) == japanese.at(x, y)) continue;
                const bool inWords = std::any_of(places.begin(), places.end(), [&](const Box& b) {
                    return x >= b.x - 2 && x < b.x + b.width + 2 && y >= b.y - 2 &&
                           y < b.y + b.height + 2;
                });
                if (!inWords) ++strays, strayX = x, strayY = y;
            }
        EXPECT_EQ(strays, 0) << "pixels apart outside the words, the last at " << strayX << ", "
                             << strayY;
    }
}

}  // namespace language_twins_test
