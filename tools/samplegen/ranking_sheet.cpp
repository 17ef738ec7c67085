#include "tools/samplegen/ranking_sheet.h"

#include <string>

#include "tools/samplegen/producers.h"
#include "tools/samplegen/ui_sheet.h"

namespace ranking_sheet {

constexpr Rgba kGold{240, 200, 90, 255};
constexpr Rgba kDim{150, 150, 180, 255};
// The tab labels (56 x 18) by frame: world top, around the player, friends top.
constexpr int kTabY = 244, kTabWidth = 56, kTabHeight = 18;
// The screen's words in each language, each in the same box.
struct RankingWords {
    const char32_t* title;
    const char32_t* tabs[3];
};
constexpr RankingWords kEnglishWords{U"Ranked Versus", {U"World", U"Around", U"Friends"}};
constexpr RankingWords kJapaneseWords{U"ランクマッチ", {U"ワールド", U"周辺", U"フレンド"}};
// Where the screen places each frame's label: x of frames 2, 3 and 4 at y 219.
constexpr int kTabScreenX[3] = {127, 217, 308};

// A night-blue sky over a dark floor band, the eleven row bars (dark enough that white text
// reads on them; alternate shades so the rows part) and the tab strip with dim labels.
void backdrop(RgbaImage& img, const RankingWords& words) {
    const Rgba top{16, 26, 60, 255}, bottom{40, 24, 70, 255};
    for (int y = 0; y < 240; ++y) img.fillRect(0, y, 400, 1, mix(top, bottom, float(y) / 239.0f));
    drawSheetLabel(img, words.title, 100, 10, 200, 22, 14, kGold);
    for (int i = 0; i < 11; ++i) {
        const Rgba bar = i % 2 ? Rgba{30, 46, 96, 255} : Rgba{44, 62, 120, 255};
        img.fillRect(kRankingBarLeft, kRankingBarTop + 16 * i, kRankingBarRight - kRankingBarLeft,
                     16, bar);
    }
    img.fillRect(0, 215, 400, 25, {8, 10, 26, 255});
    for (int t = 0; t < 3; ++t)
        drawSheetLabel(img, words.tabs[t], kTabScreenX[t], 219, kTabWidth, kTabHeight, 10, kDim);
}

// A lit tab label: a flat orange plate with a gold rim and the tab's name in white.
void tabLabel(RgbaImage& img, int x, const std::u32string& name) {
    img.fillRect(x, kTabY, kTabWidth, kTabHeight, kGold);
    img.fillRect(x + 1, kTabY + 1, kTabWidth - 2, kTabHeight - 2, {136, 54, 22, 255});
    drawSheetLabel(img, name, x, kTabY, kTabWidth, kTabHeight, 10);
}

// A 12 x 18 arrow pointing left or right: a gold wedge, one column at a time.
void arrow(RgbaImage& img, int x, bool left) {
    for (int c = 0; c < 12; ++c) {
        const int reach = 1 + (left ? c : 11 - c) * 7 / 11;
        img.fillRect(x + c, kTabY + 9 - reach, 1, 2 * reach, kGold);
    }
}

}  // namespace ranking_sheet

RgbaImage drawRankingSheet(bool japanese) {
    using namespace ranking_sheet;
    const RankingWords& words = japanese ? kJapaneseWords : kEnglishWords;
    RgbaImage img(kRankingSheetWidth, kRankingSheetHeight);
    backdrop(img, words);
    for (int t = 0; t < 3; ++t) tabLabel(img, 60 * t, words.tabs[t]);
    arrow(img, 184, true);
    arrow(img, 200, false);
    return img;
}

void produceRankingSheet(SampleRoot& root) {
    addSheetInBothLanguages(root, "ranking_ui.rtex", drawRankingSheet(false),
                            drawRankingSheet(true));
}
