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
const SettingWords kEnglish{
    U"Done",
    U"Screen",
    U"Vertical Sync",
    {U"A  OK", U"B  Back", U"X", U"Y", U"R", U"L", U"Start", U"Select", U"L2"},
    {U"Window", U"Full Screen", U"Off", U"On"},
    U"Controller",
    U"Keyboard"};
const SettingWords kJapanese{
    U"設定を終わる",
    U"画面",
    U"垂直同期",
    {U"A  決定", U"B  もどる", U"X", U"Y", U"R", U"L", U"スタート", U"セレクト", U"L2"},
    {U"ウィンドウ", U"フルスクリーン", U"オフ", U"オン"},
    U"コントローラー",
    U"キーボード"};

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
    const Rgba body{210, 210, 225, 255}, dark{60, 60, 80, 255};
    const float cx = 1060, cy = 2 + 470;
    image.fillOutlined(roundRectShape(cx - 260, cy - 120, cx + 120, cy + 110, 80.0f),
                       ShapeBounds{cx - 270, cy - 130, cx + 130, cy + 120}, body, dark, 4.0f);
    for (int b = 0; b < 4; ++b) {
        const float bx = cx + 40 + 36 * std::cos(1.5708f * float(b));
        const float by = cy - 20 + 36 * std::sin(1.5708f * float(b));
        image.fillOutlined(circleShape(bx, by, 14), boundsAround(bx, by, 20),
                           Rgba{240, 120, 120, 255}, dark, 3.0f);
    }
    return image;
}

RgbaImage cursorSheet(const SettingWords& words) {
    RgbaImage image(1876, 600);
    const Rgba band{255, 230, 150, 70};
    for (Rect r : {Rect{0, 0, 1200, 98}, Rect{0, 98, 1200, 60}, Rect{0, 158, 1200, 56},
                   Rect{0, 214, 1200, 438 - 52}})
        image.fillRect(r.x, r.y, r.w, r.h, band);
    // The chosen look is a deep bronze that its white word reads on (7:1), and the glow over it,
    // pulsing between half and full opacity, a faint warm tint ringed in gold, so that the word
    // still reads under the full glow (5:1).
    const Rgba off{80, 80, 110, 255}, on{120, 76, 16, 255}, glow{255, 240, 170, 40},
        glowRing{255, 221, 119, 255};
    const Rgba line{20, 20, 30, 255};
    const struct {
        int y, w, x0;
    } choices[] = {{42, 162, 1288}, {105, 190, 1288}, {170, 112, 1288}, {234, 112, 1288}};
    // The window choice's rectangle reaches 12 past the full-screen choice's start where the
    // screen places them: its picture keeps to the rectangle's first 146 and leaves a gap.
    constexpr int kWindowDrawn = 146;
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        const auto& c = choices[i];
        const int step = c.w + 8;  // the three looks side by side, as the sheet table has them
        const int drawn = i == 0 ? kWindowDrawn : c.w;
        roundBox(image, {c.x0, c.y, drawn, 56}, off, line);
        roundBox(image, {c.x0 + step, c.y, drawn, 56}, on, line);
        roundBox(image, {c.x0 + 2 * step, c.y, drawn, 56}, glow, glowRing);
        for (int look = 0; look < 2; ++look)
            drawSheetLabel(image, words.choices[i], c.x0 + look * step, c.y, drawn, 56,
                           words.choices[i].size() > 8 ? 20 : 24);
    }
    const Rgba mark{255, 120, 60, 220};
    for (Rect r : {Rect{1288, 296, 104, 96}, Rect{1400, 296, 104, 96}, Rect{1512, 296, 104, 96},
                   Rect{1624, 296, 104, 96}, Rect{1288, 400, 456, 56}, Rect{1288, 464, 456, 56},
                   Rect{1752, 400, 96, 64}, Rect{1752, 472, 96, 64}, Rect{1288, 524, 100, 60}})
        roundBox(image, r, Rgba{0, 0, 0, 0}, mark);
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

std::vector<std::uint8_t> rtex4444(const RgbaImage& image) {
    return writeRtexRgba4444(std::uint16_t(image.width()), std::uint16_t(image.height()),
                             image.bytes());
}

}  // namespace

RgbaImage drawSettingsBodySheet(bool japanese) {
    return bodySheet(japanese ? kJapanese : kEnglish);
}

RgbaImage drawSettingsCursorSheet(bool japanese) {
    return cursorSheet(japanese ? kJapanese : kEnglish);
}

void produceSettingsScreen(SampleRoot& root) {
    for (const auto& [folder, japanese] :
         {std::pair{"/spec_win/lang_en/setting/", false}, {"/spec_win/lang_jp/setting/", true}}) {
        root.add(std::string(folder) + "vsk_STM_setting_body.rtex",
                 rtex4444(drawSettingsBodySheet(japanese)));
        root.add(std::string(folder) + "vsk_STM_setting_casol.rtex",
                 rtex4444(drawSettingsCursorSheet(japanese)));
    }
}
