#include "tools/samplegen/result_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/content/rtex_writer.h"
#include "tools/samplegen/key_hints.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace result_sheet {

constexpr Rgba kInk{20, 18, 40, 255};
constexpr Rgba kGold{240, 200, 90, 255};
constexpr Rgba kWell{10, 12, 26, 255};

// A deep sky from teal to indigo with soft diagonal beams and a scatter of small stars. No star
// lies where the ranked result writes its rows (x 56 to 344, y 80 to 214, between its row bands
// too): white words over a star would not read.
void backdrop(RgbaImage& img) {
    const Rgba top{20, 70, 90, 255}, bottom{30, 20, 70, 255};
    for (int y = 0; y < 240; ++y) {
        const Rgba row = mix(top, bottom, float(y) / 239.0f);
        for (int x = 0; x < 400; ++x) {
            const float beam = 0.5f + 0.5f * std::sin((float(x) + 0.6f * float(y)) * 0.035f);
            img.set(x, y, mix(row, {70, 120, 150, 255}, 0.18f * beam * beam));
        }
    }
    std::uint32_t seed = 12345;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = float(seed % 400u), y = float((seed >> 12) % 240u);
        const float r = 0.8f + float((seed >> 24) % 3u) * 0.4f;
        if (x > 44 && x < 356 && y > 76 && y < 220) continue;
        img.fill(circleShape(x, y, r), boundsAround(x, y, r + 1.0f), {255, 250, 220, 200});
    }
}

// The header (80: 2, 240 x 26, centred at (200, 32): from screen x 80): a band 216 wide under
// the page titles. The pages begin their titles where they always have ("Items Found" at x 160,
// "Quest Rewards" at 150, their Japanese at 160 and 165), which in the sample font puts the
// titles' middles at x 194 and 191.5 in English and at 203.5 and 198 in Japanese: the band
// stands with its middle between each language's two.
constexpr int kHeaderLeft = 80, kHeaderBandWidth = 216, kHeaderHeight = 26;
constexpr int kEnglishTitlesMiddle = 193, kJapaneseTitlesMiddle = 201;
void header(RgbaImage& img, int x, int y, bool japanese) {
    const int middle = japanese ? kJapaneseTitlesMiddle : kEnglishTitlesMiddle;
    drawSheetPanel(img, x + middle - kHeaderLeft - kHeaderBandWidth / 2, y, kHeaderBandWidth,
                   kHeaderHeight, {170, 70, 80, 255}, {90, 25, 45, 255});
}

// The list panel (372 x 190, centred on the screen at (200, 144), from x 14 to 386): a dark
// board with a stripe behind each of the five rows (screen y 55 + 16 i, icons from x 134) and a
// rule under them. Below the rule the clear time ends at x 270 and "New Record!" begins at 280:
// the board reaches far enough right to hold it. Its foot holds the experience panel and, below
// it, the next and back prompts, each clear of the board's rim.
void listPanel(RgbaImage& img, int x, int y) {
    drawSheetPanel(img, x, y, kResultListWidth, 190, {40, 50, 95, 255}, {20, 24, 55, 255});
    for (int i = 0; i < 5; ++i) {
        const Rgba stripe = i % 2 ? Rgba{44, 56, 104, 255} : Rgba{54, 68, 122, 255};
        img.fillRect(x + 116, y + 6 + 16 * i, 212, 16, stripe);  // from screen x 130
    }
    img.fillRect(x + 20, y + 92, kResultListWidth - 40, 1, kGold);
}

// The experience panel's frame (240 x 36, centred at (200, 206): screen y 188 to 224) holds the
// panel in its rows 2 to 28 (screen y 190 to 216), below the rewards' rows, and leaves the rest
// clear, above the prompts. "Lv" stands before the level number at (98, 200), four pixels inside
// the panel's left rim, and the bar's well runs from x 120 to 292. The panel's room above the bar
// holds the level-up sign's whole rise (its plate from y 202 to 213 at first, 10 higher at the
// end), so that while the sign fades only the panel's plain face shows through it, never its rim.
void experiencePanel(RgbaImage& img, int x, int y) {
    drawSheetPanel(img, x, y + 2, 240, 26, {35, 35, 70, 255}, {15, 15, 38, 255});
    drawSheetLabel(img, U"Lv", x + 5, y + 10, 13, 16, 10, kGold);
    img.fillRect(x + 40, y + 12, 172, 12, kInk);
    img.fillRect(x + 41, y + 13, 170, 10, kWell);
}

// The level-up sign's frame (96 x 36, centred at (210, 186 + 10 a) as it fades): the plate in its
// rows 24 to 35 (screen y 202 to 213 at first), the rows above it clear; a deep orange, under
// white words.
void levelUpSign(RgbaImage& img, int x, int y, bool japanese) {
    drawSheetPanel(img, x, y + 24, 96, 12, {128, 50, 14, 255}, {104, 36, 12, 255}, 4.0f);
    if (japanese)  // the rim would fill the kana's small strokes: on the plate's face alone
        drawSheetLabel(img, U"レベルアップ！", x, y + 24, 96, 12, 9, {255, 255, 255, 255},
                       {.rim = false});
    else
        drawSheetLabel(img, U"LEVEL UP!", x, y + 24, 96, 12, 9);
}

// A round badge with a button's letter, dark on the gold without the labels' dark rim, which
// would fill the small disc's face around the strokes.
void badge(RgbaImage& img, float cx, float cy, const std::u32string& letter) {
    img.fillOutlined(circleShape(cx, cy, 5.5f), boundsAround(cx, cy, 7.5f), kGold, kInk, 1.5f);
    drawSheetLabel(img, letter, int(cx) - 8, int(cy) - 8, 16, 16, 9, kInk, {.rim = false});
}

// A prompt's frame (64 x 18, centred on (54, 226) or (118, 226)): the prompt in its middle
// 60 x 14, two clear pixels around it, so that the two prompts side by side stand 4 apart and
// clear of the experience panel above them and the board's rim below. The button's badge and the
// hint beside it, the keyboard's key in brackets before what it does, on a flat pill (small
// pictures are flat, so that they read alike at any scale).
// The Japanese hint keeps the key in brackets before its word.
void prompt(RgbaImage& img, int x, int y, const SheetKeyHint& hint, const std::u32string& text) {
    drawSheetPanel(img, x + 2, y + 2, 60, 14, {40, 52, 104, 255}, {40, 52, 104, 255}, 4.0f);
    badge(img, float(x) + 10.5f, float(y) + 9, std::u32string(hint.buttons));
    drawSheetLabel(img, text, x + 18, y + 1, 41, 16, 8);
}

// A 12 x 16 block of one colour whose middle 2 x 8 the bars stretch: the neighbours share the
// colour, so the stretched sliver keeps it to its ends.
void sliverBlock(RgbaImage& img, int x, int y, Rgba colour) {
    img.fillRect(x, y, 12, 16, colour);
}

// A 14 x 12 change marker whose arrow fills its right ten columns, so that one placed just left
// of a value stays clear of the label ending there: a double chevron for the class (6 up, 7
// down), a plain triangle for the rows (8 up, 9 down).
void marker(RgbaImage& img, int x, int y, bool up, bool doubled, Rgba colour) {
    const float l = float(x) + 4.0f, r = float(x) + 14.0f, mid = float(x) + 9.0f;
    const float tip = up ? float(y) + 0.5f : float(y) + 11.5f;
    const float base =
        up ? float(y) + (doubled ? 6.5f : 11.5f) : float(y) + (doubled ? 5.5f : 0.5f);
    for (int k = 0; k < (doubled ? 2 : 1); ++k) {
        const float shift = up ? 5.0f * float(k) : -5.0f * float(k);
        const float t = tip + shift, b = base + shift;
        const Shape wedge = [=](float px, float py) {
            const float v = (py - t) / (b - t);  // 0 at the tip, 1 at the base
            const float half = 5.0f * std::clamp(v, 0.0f, 1.0f);
            return std::max({std::fabs(px - mid) - half, -v, v - 1.0f}) * 6.0f;
        };
        img.fillOutlined(wedge, {l - 1, float(y), r + 1, float(y + 12)}, colour, kInk, 0.8f);
    }
}

// A 160 x 24 banner with the outcome's word.
void banner(RgbaImage& img, int y, const std::u32string& word, Rgba top, Rgba bottom) {
    drawSheetPanel(img, 0, y, 160, 24, top, bottom);
    drawSheetLabel(img, word, 0, y + 2, 160, 20, 15, kGold);
}

}  // namespace result_sheet

RgbaImage drawResultSheet(bool japanese) {
    using namespace result_sheet;
    RgbaImage img(kResultSheetWidth, kResultSheetHeight);
    backdrop(img);
    header(img, 0, 244, japanese);
    listPanel(img, 0, 580);
    experiencePanel(img, 0, 462);
    prompt(img, 304, 274, kResultNextKeyHint,
           japanese ? U"(X) つぎへ" : std::u32string(kResultNextKeyHint.text));
    prompt(img, 304, 296, kResultBackKeyHint,
           japanese ? U"(Z) もどる" : std::u32string(kResultBackKeyHint.text));
    levelUpSign(img, 0, 300, japanese);
    sliverBlock(img, 300, 344, {70, 110, 200, 255});
    sliverBlock(img, 320, 344, {120, 230, 120, 255});
    marker(img, 170, 500, true, true, kGold);
    marker(img, 186, 500, false, true, {150, 150, 170, 255});
    marker(img, 202, 500, true, false, {110, 230, 120, 255});
    marker(img, 218, 500, false, false, {240, 90, 80, 255});
    banner(img, 500, japanese ? U"敗北" : U"DEFEAT", {66, 66, 92, 255}, {46, 46, 68, 255});
    banner(img, 528, japanese ? U"勝利" : U"VICTORY", {126, 36, 32, 255}, {98, 24, 26, 255});
    banner(img, 556, japanese ? U"引き分け" : U"DRAW", {36, 62, 94, 255}, {24, 42, 66, 255});
    // The ranked result's row band: plain, so that the bands it stands in (some overlapping)
    // join without seams. Its picture is centred where the result places it, and the band runs
    // from the picture's middle kRankedRowBandRows down, 320 wide (screen x 40 to 359), so that
    // each label and value written a row or two below a band's place stands on it, from the
    // longest Japanese label to the win rate's end, and the rows written between the bands stand
    // clear of them.
    img.fillRect(kRankedRowBand.x, kRankedRowBand.y + kRankedRowBand.height / 2,
                 kRankedRowBand.width, kRankedRowBandRows, {26, 30, 66, 255});
    return img;
}

void produceResultSheet(SampleRoot& root) {
    for (const bool japanese : {false, true}) {
        const RgbaImage sheet = drawResultSheet(japanese);
        const std::string path = japanese ? "/spec_win/lang_jp/ui/result_ui.rtex"
                                          : "/spec_win/lang_en/ui/result_ui.rtex";
        root.add(path, writeRtexRgba4444(std::uint16_t(sheet.width()),
                                         std::uint16_t(sheet.height()), sheet.bytes()));
        root.addWords(path, sheet.words());
    }
}
