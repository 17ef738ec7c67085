// The frames the game cuts out of the sample sheets keep each word whole: every word samplegen
// drew into a sheet that the anime sets or the overhead gauges' badges cut, in each language,
// lies with all its strokes in the box of the frame that holds most of them. A word that runs a
// column past its frame loses that column on screen, and its strokes show in the picture cut
// beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/anime/anime_sets.h"
#include "game/hud/hud_head_gauges.h"
#include "game/shots/effect_texture_table.h"
#include "tests/tools/samplegen/generated_root.h"

namespace frames_keep_their_art_test {

using sample_test::generatedRoot;
using sample_test::utf8;

// A frame's rectangle of its sheet, x1 and y1 past it. Frames of one rectangle are one picture.
struct FrameBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    auto operator<=>(const FrameBox&) const = default;
};

std::string pathOf(std::uint32_t id) {
    const std::u16string path = kEffectTexturePaths[id];
    return std::string(path.begin(), path.end());
}

// The overhead gauge's arrow at the main display's edge (set 52): its two frames, one for each
// edge, overlap by design and are read as one picture.
constexpr std::uint16_t kEdgeArrowSet = 52;

// Each sheet's frame boxes by its path, as the game resolves the sheets' ids in both languages,
// offline and online: the anime sets' frames (a frame of no size shows its whole sheet) and the
// badges the overhead gauges cut from the interface sheet.
std::map<std::string, std::set<FrameBox>> framesBySheet() {
    std::map<std::string, std::set<FrameBox>> sheets;
    const auto add = [&](std::uint32_t id, FrameBox box) {
        for (const std::int32_t language : {kTextureLanguageEnglish, kTextureLanguageJapanese})
            for (const bool online : {false, true})
                sheets[pathOf(resolveEffectTextureId(id, language, online))].insert(box);
    };
    for (std::size_t set = 0; set < kAnimeSetTable.size(); ++set) {
        const AnimeSetRow& row = kAnimeSetTable[set];
        FrameBox arrow{1 << 30, 1 << 30, -1, -1};
        for (std::uint16_t e = 0; e < row.frameCount; ++e) {
            const AnimeSetFrame& f = row.frames[e];
            if (f.textureId == 0 || f.textureId >= kEffectTextureIdCount) continue;
            FrameBox box{f.x, f.y, f.x + f.width, f.y + f.height};
            if (f.width == 0 || f.height == 0) box = {0, 0, 1 << 16, 1 << 16};
            if (set != kEdgeArrowSet) {
                add(f.textureId, box);
                continue;
            }
            arrow = {std::min(arrow.x0, box.x0), std::min(arrow.y0, box.y0),
                     std::max(arrow.x1, box.x1), std::max(arrow.y1, box.y1)};
            if (e + 1 == row.frameCount) add(f.textureId, arrow);
        }
    }
    // The badges, read from a gauge's badge quad as each slot, the local player and a
    // disconnected player show it, in the sheet's pixels.
    LHeadGaugeMesh mesh = buildHeadGaugeMesh(1.0f, kHeadSheetWidth, kHeadSheetHeight);
    for (const auto& [slot, local, disconnected] : {std::tuple{0, -1, false},
                                                    {1, -1, false},
                                                    {2, -1, false},
                                                    {3, -1, false},
                                                    {0, 0, false},
                                                    {0, -1, true}}) {
        updateHeadGaugeMesh(mesh, slot, disconnected, local, 100, 1, 1, 1.0f, 0);
        const auto texel = [](float uv, float size) { return int(std::lround(uv * size)); };
        const auto* q = &mesh.uvs[LHeadGaugeMesh::kVertices - 4];  // the badge's, the last quad
        add(kTexCommonUiSheet, {texel(q[2][0], kHeadSheetWidth), texel(q[2][1], kHeadSheetHeight),
                                texel(q[1][0], kHeadSheetWidth), texel(q[0][1], kHeadSheetHeight)});
    }
    return sheets;
}

// The reading's frames cut the sheets that keep words in both languages (the option sheet's
// corner mark, the level-up sheet's labels, the interface sheet's glyphs), and the badges stand
// in the interface sheet.
TEST(FramesKeepTheirArt, TheFramesCutTheSheetsThatKeepWords) {
    const std::map<std::string, std::set<FrameBox>> sheets = framesBySheet();
    for (const auto& [set, entry] :
         {std::pair<std::uint16_t, std::uint16_t>{36, 2}, {67, 4}, {56, 14}})
        for (const std::int32_t language : {kTextureLanguageEnglish, kTextureLanguageJapanese}) {
            const AnimeSetFrame* f = lookupAnimeFrame(set, entry);
            ASSERT_NE(f, nullptr);
            const std::string path = pathOf(resolveEffectTextureId(f->textureId, language, false));
            SCOPED_TRACE(path);
            ASSERT_TRUE(sheets.contains(path));
            EXPECT_TRUE(sheets.at(path).contains({f->x, f->y, f->x + f->width, f->y + f->height}));
            EXPECT_NE(generatedRoot().words().find(path), generatedRoot().words().end());
        }
    const std::set<FrameBox>& ui = sheets.at(pathOf(kTexCommonUiSheet));
    EXPECT_TRUE(ui.contains({328, 384, 344, 400})) << "the first slot's badge";
    EXPECT_TRUE(ui.contains({346, 384, 362, 400})) << "a disconnected player's badge";
}

// Every word of every cut sheet, in both languages, lies whole in the frame that holds most of
// its strokes: none of its strokes lies outside that frame's box.
TEST(FramesKeepTheirArt, EveryCutWordLiesWholeInItsFrame) {
    const std::map<std::string, std::set<FrameBox>> sheets = framesBySheet();
    int read = 0, cut = 0, crossing = 0;
    std::set<std::string> languages;
    for (const auto& [path, words] : generatedRoot().words()) {
        const auto frames = sheets.find(path);
        if (frames == sheets.end()) continue;
        SCOPED_TRACE(path);
        languages.insert(path.substr(0, path.find("/ui/")));
        for (const DrawnWord& word : words) {
            ++read;
            const FrameBox* holder = nullptr;
            std::size_t most = 0;
            for (const FrameBox& box : frames->second) {
                const std::size_t held = std::size_t(
                    std::count_if(word.strokes.begin(), word.strokes.end(),
                                  [&](const WordStroke& s) { return box.holds(s.x, s.y); }));
                if (held > most) holder = &box, most = held;
            }
            if (!holder) continue;
            ++cut;
            if (most == word.strokes.size()) continue;
            ++crossing;
            int left = 1 << 30, right = -1;
            for (const WordStroke& s : word.strokes)
                if (!holder->holds(s.x, s.y))
                    left = std::min(left, s.x), right = std::max(right, s.x);
            ADD_FAILURE() << "\"" << utf8(word.text) << "\": " << word.strokes.size() - most
                          << " of its " << word.strokes.size() << " strokes lie outside its frame ("
                          << holder->x0 << ", " << holder->y0 << ") to (" << holder->x1 - 1 << ", "
                          << holder->y1 - 1 << "), at x " << left << " to " << right;
        }
    }
    std::printf("[ frames   ] %d words of cut sheets, %d in frames, %d crossing their frame\n",
                read, cut, crossing);
    EXPECT_GT(cut, 100);
    EXPECT_TRUE(languages.contains("/spec_win/lang_en") && languages.contains("/spec_win/lang_jp"));
}

}  // namespace frames_keep_their_art_test
