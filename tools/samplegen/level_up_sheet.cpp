#include "tools/samplegen/level_up_sheet.h"

#include <array>
#include <cmath>
#include <string>

#include "tools/samplegen/producers.h"
#include "tools/samplegen/ui_sheet.h"

namespace level_up_sheet {

constexpr Rgba kGold{240, 200, 90, 255};
constexpr Rgba kPale{230, 235, 250, 255};
constexpr Rgba kRaised{255, 196, 70, 255};

// A dusk from amber to violet with rays fanning from the top centre.
void backdrop(RgbaImage& img) {
    const Rgba top{230, 150, 80, 255}, bottom{70, 40, 100, 255};
    for (int y = 0; y < 240; ++y) {
        const Rgba row = mix(top, bottom, float(y) / 239.0f);
        for (int x = 0; x < 400; ++x) {
            const float angle = std::atan2(float(x) - 200.0f, float(y) + 40.0f);
            const float ray = 0.5f + 0.5f * std::cos(angle * 14.0f);
            img.set(x, y, mix(row, {255, 230, 170, 255}, 0.2f * ray));
        }
    }
}

// The window (384 x 228 from (8, 6) on the screen: 8 pixels in from the display's sides, 6 from
// its top and foot): the title band, a hint line, a rule above the stat rows (screen y 100 to
// 196) and a band behind every other row, drawn in screen units from (ox, oy).
// The panel's picture, which the screen places at (12, 0), is cut from it: the backdrop holds the
// window's ends left and right of that picture, so the two meet without a seam, and the picture's
// rows above the window are clear.
constexpr int kWindowX = 8, kWindowY = 6, kWindowWidth = 384, kWindowHeight = 228;
constexpr int kPanelX = 12, kPanelWidth = 376, kPanelHeight = kWindowY + kWindowHeight;

// The screen's words in each language, each in the same box; the Japanese hint a size larger,
// whose strokes still read.
struct LevelUpWords {
    const char32_t *title, *hint;
    int hintSize;
    std::array<const char32_t*, 6> stats;
    const char32_t* points;
};
constexpr LevelUpWords kEnglishWords{U"LEVEL UP",
                                     U"Share out your status points",
                                     10,
                                     {U"VIT", U"PIE", U"ATK", U"DEF", U"MND", U"SPD"},
                                     U"Points"};
constexpr LevelUpWords kJapaneseWords{U"レベルアップ", U"ステータスポイントを振り分けてください",
                                      11, kJapaneseStatNames, U"ポイント"};

void window(RgbaImage& img, int ox, int oy, const LevelUpWords& words) {
    drawSheetPanel(img, ox + kWindowX, oy + kWindowY, kWindowWidth, kWindowHeight,
                   {45, 40, 85, 255}, {22, 20, 48, 255});
    drawSheetPanel(img, ox + 100, oy + 14, 200, 26, {120, 40, 52, 255}, {80, 22, 40, 255});
    drawSheetLabel(img, words.title, ox + 100, oy + 15, 200, 24, 16, kGold);
    drawSheetLabel(img, words.hint, ox + 32, oy + 43, 336, 16, words.hintSize, kPale);
    img.fillRect(ox + 24, oy + 94, 352, 1, kGold);
    for (int i = 0; i < 6; i += 2)
        img.fillRect(ox + kWindowX + 3, oy + 100 + 16 * i, kWindowWidth - 6, 16, {52, 48, 98, 255});
}

// The panel's picture (376 x 234 at (0, 244)): the window's part from screen x 12.
void panel(RgbaImage& img, const LevelUpWords& words) {
    RgbaImage drawn(400, 240);
    window(drawn, 0, 0, words);
    img.copy(drawn, kPanelX, 0, kPanelWidth, kPanelHeight, 0, 244);
}

// The row frame (322 x 12, screen x 36 to 358): a dark well with a gold rim that the bars fill
// from x 38, two pixels a point up to 160.
void rowFrame(RgbaImage& img, int x, int y) {
    img.fillRect(x, y, 322, 12, kGold);
    img.fillRect(x + 1, y + 1, 320, 10, {12, 12, 26, 255});
}

void labels(RgbaImage& img, int y, const LevelUpWords& words, bool japanese) {
    // Each label's frame (36 wide from x 40 k + 1) is placed 3 pixels left of the display's edge;
    // its word stands in the frame's columns 15 to 35 (screen x 12 to 32): inside the window's
    // left rim, which ends at x 10, and left of the row's frame from x 36. Two Japanese
    // characters fill those 21 columns at 10 pixels (a pixel smaller where their bold strokes
    // would run a column past them and the frame), in bold strokes and without the dark rim,
    // which would fill the pixel-wide gaps between them: they stand on the window's dark ground.
    for (std::size_t k = 0; k < words.stats.size(); ++k) {
        const int x = 40 * int(k) + 16;
        if (!japanese) {
            drawSheetLabel(img, words.stats[k], x, y, 21, 16, 8, kPale);
            continue;
        }
        drawSheetLabel(img, words.stats[k], x, y, 21, 16, 10, kPale,
                       {.rim = false, .inside = true});
    }
    drawSheetPanel(img, 250, y, 60, 16, {56, 48, 104, 255}, {32, 28, 66, 255});
    drawSheetLabel(img, words.points, 250, y, 60, 16, 10, kGold);
}

// The digits 0-9, 8 x 11 each at x 12 + 10 n (the space is an empty entry).
void digits(RgbaImage& img, int y, Rgba colour) {
    for (int n = 0; n < 10; ++n)
        drawSheetLabel(img, std::u32string(1, U'0' + n), 12 + 10 * n, y, 8, 11, 10, colour);
}

}  // namespace level_up_sheet

RgbaImage drawLevelUpSheet(bool japanese) {
    using namespace level_up_sheet;
    const LevelUpWords& words = japanese ? kJapaneseWords : kEnglishWords;
    RgbaImage img(kLevelUpSheetWidth, kLevelUpSheetHeight);
    backdrop(img);
    window(img, 0, 0, words);
    panel(img, words);
    // The cursor row's strip (400 x 16 at (0, 480), drawn with its left end at the display's
    // edge) lights the row inside the window, from right of the stat label (whose word ends by
    // x 33) to x 384: the label's words stay as the sheet draws them.
    const Shape strip = roundRectShape(34, 481, 384, 495, 6);
    img.fill(strip, {34, 480, 384, 496}, {255, 240, 170, 110});
    rowFrame(img, 0, 500);
    labels(img, 516, words, japanese);
    digits(img, 536, kRaised);
    digits(img, 548, kPale);
    const std::array<Rgba, 4> bars = {Rgba{90, 150, 255, 255}, Rgba{150, 150, 170, 255},
                                      Rgba{150, 150, 170, 255}, kRaised};
    for (int k = 0; k < 4; ++k) img.fillRect(200 + 16 * k, 534, 12, 16, bars[std::size_t(k)]);
    return img;
}

void produceLevelUpSheet(SampleRoot& root) {
    addSheetInBothLanguages(root, "para_up_ui.rtex", drawLevelUpSheet(false),
                            drawLevelUpSheet(true));
}
