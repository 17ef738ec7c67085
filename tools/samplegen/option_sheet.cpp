#include "tools/samplegen/option_sheet.h"

#include <array>
#include <string>
#include <string_view>

#include "tools/samplegen/key_hints.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/ui_sheet.h"

namespace option_sheet {

constexpr Rgba kInk{20, 18, 40, 255};
constexpr Rgba kGold{240, 200, 90, 255};
constexpr Rgba kPale{200, 210, 240, 255};
constexpr Rgba kDeep{15, 20, 45, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Where the option screen puts its rows (their y) and the slider's knob for each step (its x),
// in the screen's 400 x 240 units: the backdrop is drawn at that size.
constexpr std::array<int, 6> kRowY{44, 80, 116, 162, 182, 200};
constexpr std::array<int, 11> kSliderX{49, 79, 103, 127, 151, 175, 199, 223, 247, 271, 297};
constexpr int kJapaneseX = 133, kEnglishX = 226;
// The corner mark (36: 2) is 48 wide.
constexpr int kCornerMarkWidth = 48;
// The cursor stands 3 above its row's y and the lists' gem lies in its picture's rows 2 to 14:
// its middle is 5 below the row's y. Each row's words are written with their middle there, each
// label's box 14 tall from 3 above the row's y.
constexpr int kLabelTop = -3, kLabelHeight = 14;
// The row pictures stand 8 below the row's y: the knobs (16 x 20) hold their knob in their lower
// 16 rows, centred on the slider's track 20 below the row's y, clear of the label above it.
constexpr int kTrackBelowRow = 20;
// The screen places a knob's picture by its left edge at its step's x, and the knob (12 wide)
// is centred on the picture's column 8: the ticks stand there, and the track runs on to the end
// knobs' outer edges, so that the knobs of steps 0 and 10 sit on it.
constexpr int kKnobMiddle = 8, kTrackPastEnds = 6;

// The screen's words in each language, each in the same box.
struct OptionWords {
    const char32_t* title;
    std::array<const char32_t*, 3> volumes;
    const char32_t *resetCharacter, *resetAll, *language;
};
constexpr OptionWords kEnglishWords{U"Options",
                                    {U"Music", U"Sound Effects", U"Voices"},
                                    U"Reset a Character",
                                    U"Reset All Data",
                                    U"Language"};
constexpr OptionWords kJapaneseWords{U"オプション",
                                     {U"音楽", U"効果音", U"ボイス"},
                                     U"キャラクターの初期化",
                                     U"ゲームデータの初期化",
                                     U"言語"};

void backdrop(RgbaImage& img, const OptionWords& words) {
    drawSheetPanel(img, 0, 0, 400, 240, {50, 60, 110, 255}, {15, 18, 40, 255}, 0.0f);
    drawSheetLabel(img, words.title, 120, 6, 160, 22, 16, kGold);
    for (int r = 0; r < 3; ++r) {
        const int y = kRowY[std::size_t(r)];
        drawSheetLabel(img, words.volumes[std::size_t(r)], 40, y + kLabelTop, 130, kLabelHeight,
                       11);
        const int track = y + kTrackBelowRow;
        const float left = float(kSliderX[0] + kKnobMiddle - kTrackPastEnds),
                    right = float(kSliderX[10] + kKnobMiddle + kTrackPastEnds);
        img.fill(roundRectShape(left, float(track - 3), right, float(track + 3), 3),
                 {left - 2, float(track - 5), right + 2, float(track + 5)}, kDeep, 1.0f);
        for (int x : kSliderX) img.fillRect(x + kKnobMiddle - 1, track - 5, 2, 10, kPale);
    }
    drawSheetLabel(img, words.resetCharacter, 40, kRowY[3] + kLabelTop, 160, kLabelHeight, 11);
    drawSheetLabel(img, words.resetAll, 40, kRowY[4] + kLabelTop, 160, kLabelHeight, 11);
    // The language row reads on one line: its label, then the two languages, each centred over
    // the mark's frame (80 wide at x 133 or 226), which underlines the chosen one. Each language
    // is named in its own words, on both sheets.
    const int languageTop = kRowY[5] + kLabelTop;
    drawSheetLabel(img, words.language, 40, languageTop, 90, kLabelHeight, 11);
    drawSheetLabel(img, U"日本語", kJapaneseX + 4, languageTop, 72, kLabelHeight, 11);
    drawSheetLabel(img, U"English", kEnglishX + 4, languageTop, 72, kLabelHeight, 11);
}

// A round badge with a button's letter, dark on the gold without the labels' dark rim: ringed
// in its own ink, a letter as solid as B or X filled the badge's face.
void badge(RgbaImage& img, float cx, float cy, const std::u32string& letter) {
    img.fillOutlined(circleShape(cx, cy, 7.0f), boundsAround(cx, cy, 9.0f), kGold, kInk, 1.5f);
    drawSheetLabel(img, letter, int(cx) - 8, int(cy) - 8, 16, 16, 10, kInk, {.rim = false});
}

// Anime 64: knobs for steps 0-10 (16 x 20 at x 18 n, y 244), each in the frame's lower 16
// rows about its column 8, their digits dark on the gold without the labels' dark rim (which
// would fill the knob's face), and the language mark (80 x 6 at (0, 268)): a gold underline in its
// rows 2 to 5, just below the language's word, whose letters stand on the frame's top row, so that
// the row's words and the mark under them stand level with the cursor together.
void sliderParts(RgbaImage& img) {
    for (int step = 0; step <= 10; ++step) {
        const int x = 18 * step, y = 244;
        img.fillOutlined(
            roundRectShape(float(x) + 2, float(y) + 5, float(x) + 14, float(y) + 19, 4),
            {float(x), float(y) + 3, float(x) + 16, float(y) + 20}, kGold, kInk, 1.5f);
        const std::u32string number = step == 10 ? U"10" : std::u32string(1, U'0' + step);
        drawSheetLabel(img, number, x, y + 4, 16, 16, step == 10 ? 8 : 10, kInk, {.rim = false});
    }
    img.fillOutlined(capsuleShape(8, 272, 72, 272, 1.0f), {0, 268, 80, 274}, kGold, kInk, 0.75f);
}

// A hint's words in Japanese: the keyboard's key in brackets as the English hint names it, then
// the word.
std::u32string inJapanese(const SheetKeyHint& hint, std::u32string_view word) {
    return std::u32string(hint.text.substr(0, hint.text.find(U')') + 1)) + std::u32string(word);
}

// Anime 36 at y 292: the confirm prompt (72 x 18 at x 0), the corner mark (48 x 18 at x 76), the
// X and A hints (20 x 18 at x 124 and 148) and the sort hint (56 x 18 at x 172). The prompt, the
// corner mark and the sort hint name beside their badge the keyboard's key for its button, and
// what it does; the Japanese words take a size of their own, whose strokes still read. The
// corner mark's words keep inside its columns: the X hint's frame begins at the next one.
void buttonMarks(RgbaImage& img, bool japanese) {
    constexpr int y = 292;
    drawSheetPanel(img, 0, y, 72, 18, {60, 80, 140, 255}, {25, 30, 70, 255});
    badge(img, 12, y + 9, std::u32string(kConfirmKeyHint.buttons));
    drawSheetLabel(
        img,
        japanese ? inJapanese(kConfirmKeyHint, U" 決定") : std::u32string(kConfirmKeyHint.text), 22,
        y + 1, 48, 16, 10);
    badge(img, 76 + 8, y + 9, std::u32string(kBackKeyHint.buttons));
    drawSheetLabel(
        img, japanese ? inJapanese(kBackKeyHint, U"戻る") : std::u32string(kBackKeyHint.text), 92,
        y + 1, kCornerMarkWidth - 16, 16, japanese ? 9 : 7, kWhite, {.inside = true});
    badge(img, 124 + 10, y + 9, U"X");
    badge(img, 148 + 10, y + 9, U"A");
    drawSheetPanel(img, 172, y, 56, 18, {60, 80, 140, 255}, {25, 30, 70, 255});
    badge(img, 182, y + 9, std::u32string(kSortKeyHint.buttons));  // the item list sorts by X
    drawSheetLabel(img,
                   japanese ? inJapanese(kSortKeyHint, U"並替") : std::u32string(kSortKeyHint.text),
                   192, y + 1, 34, 16, japanese ? 9 : 7);
}

// Anime 74: the glyphs "L0123456789", 8 x 11 each at x 2 + 10 n, y 316 (the space is an empty
// entry).
void levelGlyphs(RgbaImage& img) {
    const std::u32string glyphs = U"L0123456789";
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        drawSheetLabel(img, glyphs.substr(i, 1), 2 + 10 * int(i), 316, 8, 11, 10, kPale);
}

}  // namespace option_sheet

RgbaImage drawOptionSheet(bool japanese) {
    using namespace option_sheet;
    RgbaImage img(kOptionSheetWidth, kOptionSheetHeight);
    backdrop(img, japanese ? kJapaneseWords : kEnglishWords);
    sliderParts(img);
    buttonMarks(img, japanese);
    levelGlyphs(img);
    return img;
}

void produceOptionSheet(SampleRoot& root) {
    addSheetInBothLanguages(root, "option_ui.rtex", drawOptionSheet(false), drawOptionSheet(true));
}
