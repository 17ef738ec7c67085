// The settings screen's two picture sheets, one pair per language folder: the body sheet holds
// the screen's two 1200 x 720 pictures (the panel with its labelled rows and the controller,
// and a clear picture the screen lays over the marks), the cursor sheet the row bands, the
// window / full-screen and sync choices in their three looks with their words, the controller
// marks and the key row's glow bar. The rectangles are those of the settings mode's sheet table
// (game/menus/setting_mode.cpp). Stored at 4 bits a channel.
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "tools/content/rtex_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/settings_sheet.h"
#include "tools/samplegen/ui_sheet.h"

namespace {

struct Rect {
    int x, y, w, h;
};

void roundBox(RgbaImage& image, Rect r, Rgba fill, Rgba outline) {
    const float left = float(r.x) + 2, top = float(r.y) + 2;
    const float right = float(r.x + r.w) - 2, bottom = float(r.y + r.h) - 2;
    image.fillOutlined(roundRectShape(left, top, right, bottom, 10.0f),
                       ShapeBounds{left - 4, top - 4, right + 4, bottom + 4}, fill, outline, 3.0f);
}

// The words of a language: the rows' labels, then the choices'.
struct SettingWords {
    std::u32string done, screen, sync;
    std::array<std::u32string, 9> keys;     // in the order of the key rows
    std::array<std::u32string, 4> choices;  // window, full screen, off, on
    std::u32string controller, keyboard;    // the key rows' two columns
};
const SettingWords kEnglishSettings{
    U"Done",
    U"Screen",
    U"Vertical Sync",
    {U"A  OK", U"B  Back", U"X", U"Y", U"R", U"L", U"Start", U"Select", U"L2"},
    {U"Window", U"Full Screen", U"Off", U"On"},
    U"Controller",
    U"Keyboard"};
const SettingWords kJapaneseSettings{
    U"設定を終わる",
    U"画面",
    U"垂直同期",
    {U"A  決定", U"B  もどる", U"X", U"Y", U"R", U"L", U"スタート", U"セレクト", U"L2"},
    {U"ウィンドウ", U"フルスクリーン", U"オフ", U"オン"},
    U"コントローラー",
    U"キーボード"};

// The controller on picture A, in the picture's 1200 x 720 units (the sheet holds the picture 2
// in): each button the key rows assign lies inside the rectangle where the screen places its
// mark, and apart from the buttons sharing that rectangle (the four face buttons share one, the
// shoulders one, Start and Select one), so that each mark rings its own button alone.
struct ControllerButton {
    float cx, cy;        // the button's middle, in picture units
    float halfLength;    // 0 for a round button, else half the length of a pill's straight part
    float radius;        // of the round button or the pill's ends
    int markX, markY;    // the top left of the mark's rectangle on the picture
    int sheetX, sheetY;  // and on the cursor sheet
    int width, height;   // the rectangle's size
    Shape shape() const { return capsuleShape(cx - halfLength, cy, cx + halfLength, cy, radius); }
};
// In the order of the key rows: A, B, X, Y, R, L, Start, Select, L2; the face buttons A right,
// B below, X above and Y left of the middle of their shared rectangle.
constexpr std::array<ControllerButton, 9> kControllerButtons = {{
    {1122, 453, 0, 10, 1042, 405, 1400, 296, 104, 96},
    {1094, 481, 0, 10, 1042, 405, 1288, 296, 104, 96},
    {1094, 425, 0, 10, 1042, 405, 1624, 296, 104, 96},
    {1066, 453, 0, 10, 1042, 405, 1512, 296, 104, 96},
    {1072, 346, 55, 14, 701, 320, 1288, 400, 456, 56},
    {800, 346, 55, 14, 701, 320, 1288, 464, 456, 56},
    {1116, 541, 6, 7, 1045, 509, 1752, 400, 96, 64},
    {1070, 541, 6, 7, 1045, 509, 1752, 472, 96, 64},
    {932, 543, 0, 16, 882, 513, 1288, 524, 100, 60},
}};
constexpr std::array<const char32_t*, 9> kButtonLetters = {U"A", U"B", U"X", U"Y", U"R",
                                                           U"L", U"",  U"",  U"L2"};
constexpr std::array<Rgba, 9> kButtonColours = {
    Rgba{240, 130, 130, 255}, Rgba{240, 215, 120, 255}, Rgba{130, 170, 240, 255},
    Rgba{140, 215, 140, 255}, Rgba{175, 175, 195, 255}, Rgba{175, 175, 195, 255},
    Rgba{120, 120, 140, 255}, Rgba{120, 120, 140, 255}, Rgba{150, 150, 170, 255}};

// The pad: a light body from x 700 to 1180, a cross on its left, the shoulder buttons on its top
// edge and the other buttons each with its letter in ink, darker than their outline so that it
// reads on the lightest of them (Start right of Select, both plain).
void drawController(RgbaImage& image) {
    const Rgba body{210, 210, 225, 255}, dark{60, 60, 80, 255}, ink{20, 18, 40, 255};
    const auto at = [](const Shape& s) {
        return [s](float x, float y) { return s(x - 2, y - 2); };
    };
    const ShapeBounds whole{2 + 690, 2 + 320, 2 + 1190, 2 + 610};
    image.fillOutlined(at(roundRectShape(700, 352, 1180, 600, 70)), whole, body, dark, 4.0f);
    const Shape cross = [](float x, float y) {
        const float dx = std::abs(x - 810), dy = std::abs(y - 470);
        return std::min(std::max(dx - 40, dy - 13), std::max(dx - 13, dy - 40));
    };
    image.fillOutlined(at(cross), whole, {90, 90, 110, 255}, dark, 3.0f);
    for (std::size_t k = 0; k < kControllerButtons.size(); ++k) {
        const ControllerButton& b = kControllerButtons[k];
        image.fillOutlined(at(b.shape()), whole, kButtonColours[k], dark, 3.0f);
        const std::u32string letter = kButtonLetters[k];
        if (!letter.empty())
            drawSheetLabel(image, letter, 2 + int(b.cx) - 20, 2 + int(b.cy) - 12, 40, 24, 20, ink);
    }
}

// Picture A: a dark panel with the confirm row, the two option rows and nine key rows, each
// labelled (the key rows on their left part, the assigned names go on the right), and the
// controller where the marks fall; picture B, which the screen draws over the marks, is left
// clear, so that the mark of the key under the cursor shows on the controller.
RgbaImage bodySheet(const SettingWords& words) {
    RgbaImage image(1204, 1446);
    const Rgba panelTop{24, 30, 60, 255}, panelLow{50, 36, 80, 255};
    for (int y = 0; y < 720; ++y)
        image.fillRect(2, 2 + y, 1200, 1, mix(panelTop, panelLow, float(y) / 720.0f));
    // The rows' boxes are dark enough for their white words to read under the cursor sheet's
    // pale bands and the key row's glow.
    const Rgba row{17, 17, 51, 255}, rim{200, 190, 240, 255};
    roundBox(image, {402, 2 + 70, 400, 80}, row, rim);   // confirm
    roundBox(image, {40, 2 + 162, 1120, 54}, row, rim);  // screen mode
    roundBox(image, {40, 2 + 222, 1120, 54}, row, rim);  // vertical sync
    // The key rows, 30 tall from y 355 of the picture, 32 apart: the key's name on the box, then
    // a pale field (cream, apart from the words' white) under the two columns the screen writes
    // in black (red once changed), from x 331 to the box's end, reaching above and below the
    // texts' lines and clear of its rim beside them.
    const Rgba field{255, 255, 238, 255};
    for (int k = 0; k < 9; ++k) {
        roundBox(image, {40, 2 + 353 + 32 * k, 620, 32}, row, rim);
        roundBox(image, {331, 2 + 353 + 32 * k, 329, 32}, field, rim);
    }
    drawSheetLabel(image, words.done, 402, 2 + 70, 400, 80, 36);
    drawSheetLabel(image, words.screen, 60, 2 + 162, 320, 54, 30);
    drawSheetLabel(image, words.sync, 60, 2 + 222, 260, 54, 30);
    for (int k = 0; k < 9; ++k)
        drawSheetLabel(image, words.keys[std::size_t(k)], 56, 2 + 355 + 32 * k, 240, 30, 22);
    // Over the columns the screen writes into the key rows: the pad's assigned buttons from x 336,
    // the keyboard's fixed keys from x 516.
    drawSheetLabel(image, words.controller, 336, 2 + 322, 170, 30, 20);
    drawSheetLabel(image, words.keyboard, 516, 2 + 322, 140, 30, 20);
    drawController(image);
    return image;
}

RgbaImage cursorSheet(const SettingWords& words) {
    RgbaImage image(1876, 600);
    const Rgba band{255, 230, 150, 70};
    for (Rect r : {Rect{0, 0, 1200, 98}, Rect{0, 98, 1200, 60}, Rect{0, 158, 1200, 56},
                   Rect{0, 214, 1200, 438 - 52}})
        image.fillRect(r.x, r.y, r.w, r.h, band);
    // The chosen look is a deep bronze that its white word reads on (7:1). The screen draws the
    // glow before the choices, so each look keeps 10 clear around it inside its rectangle, and
    // the glow, pulsing between half and full opacity, is a broad gold ring in that margin (from
    // under the look's outline to 1 inside the rectangle): the pulse shows all round the chosen
    // choice, and its word reads as it does without the glow.
    const Rgba off{80, 80, 110, 255}, on{120, 76, 16, 255}, glowRing{255, 221, 119, 255};
    const Rgba line{20, 20, 30, 255};
    const struct {
        int y, w, x0;
    } choices[] = {{42, 162, 1288}, {105, 190, 1288}, {170, 112, 1288}, {234, 112, 1288}};
    // The window choice's rectangle reaches 12 past the full-screen choice's start where the
    // screen places them: its picture keeps to the rectangle's first 146 and leaves a gap.
    constexpr int kWindowDrawn = 146, kChoiceInset = 10;
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        const auto& c = choices[i];
        const int step = c.w + 8;  // the three looks side by side, as the sheet table has them
        const int drawn = i == 0 ? kWindowDrawn : c.w;
        for (int look = 0; look < 3; ++look) {
            const float left = float(c.x0 + look * step), top = float(c.y);
            const Shape button = roundRectShape(left + kChoiceInset, top + kChoiceInset,
                                                left + float(drawn - kChoiceInset),
                                                top + float(56 - kChoiceInset), 8.0f);
            const ShapeBounds bounds{left, top, left + float(drawn), top + 56};
            if (look == 2) {
                image.fill([button](float x, float y) { return std::abs(button(x, y) - 4) - 5; },
                           bounds, glowRing);
                continue;
            }
            image.fillOutlined(button, bounds, look ? on : off, line, 2.5f);
            // Long words, and Japanese ones of five or more full-width letters, at 20 pixels.
            const std::u32string& word = words.choices[i];
            const bool fullWidth = !word.empty() && word[0] >= U'\u3000';
            const int size = word.size() > 8 || (fullWidth && word.size() >= 5) ? 20 : 24;
            drawSheetLabel(image, word, c.x0 + look * step, c.y, drawn, 56, size);
        }
    }
    // Each key's mark: a bright ring around its own button, from 3 to 7 beyond its edge (with a
    // dark line either side), inside the mark's rectangle where the screen places it and apart
    // from the marks of the buttons beside it; the rest of the rectangle is clear.
    const Rgba mark{255, 120, 60, 255};
    for (const ControllerButton& b : kControllerButtons) {
        const Shape button = b.shape();
        const float dx = float(b.sheetX - b.markX), dy = float(b.sheetY - b.markY);
        const Shape ring = [button, dx, dy](float x, float y) {
            return std::abs(button(x - dx, y - dy) - 5.0f) - 2.0f;
        };
        image.fillOutlined(ring,
                           ShapeBounds{float(b.sheetX), float(b.sheetY), float(b.sheetX + b.width),
                                       float(b.sheetY + b.height)},
                           mark, line, 1.5f);
    }
    // The key row's glow bar, whose rectangle starts at the display's left edge, 32 tall from 1
    // below the top of the row's box: a faint warm tint ringed in gold inside the box, from
    // where the box begins (40 in) to the pale field's rim (328 in), and clear around it, so
    // the white key names under it read at full opacity.
    const Rgba glowTint{255, 187, 51, 34}, glowRim{255, 221, 119, 255};
    const Shape glowBox = roundRectShape(1288 + 40, 2 + 1.5f, 1288 + 328, 2 + 27.5f, 10.0f);
    const ShapeBounds glowBounds{1288 + 36, 2, 1288 + 332, 2 + 32};
    image.fill(glowBox, glowBounds, glowTint);
    image.fill([&](float x, float y) { return std::abs(glowBox(x, y)) - 1.5f; }, glowBounds,
               glowRim);
    return image;
}

// A sheet stored at 4 bits a channel, with its words.
void addSheet(SampleRoot& root, const std::string& path, const RgbaImage& image) {
    root.add(path, writeRtexRgba4444(std::uint16_t(image.width()), std::uint16_t(image.height()),
                                     image.bytes()));
    root.addWords(path, image.words());
}

}  // namespace

RgbaImage drawSettingsBodySheet(bool japanese) {
    return bodySheet(japanese ? kJapaneseSettings : kEnglishSettings);
}

RgbaImage drawSettingsCursorSheet(bool japanese) {
    return cursorSheet(japanese ? kJapaneseSettings : kEnglishSettings);
}

void produceSettingsScreen(SampleRoot& root) {
    for (const auto& [folder, japanese] :
         {std::pair{"/spec_win/lang_en/setting/", false}, {"/spec_win/lang_jp/setting/", true}}) {
        addSheet(root, std::string(folder) + "vsk_STM_setting_body.rtex",
                 drawSettingsBodySheet(japanese));
        addSheet(root, std::string(folder) + "vsk_STM_setting_casol.rtex",
                 drawSettingsCursorSheet(japanese));
    }
}
