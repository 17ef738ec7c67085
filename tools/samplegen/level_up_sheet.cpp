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

// The panel's ground, from the display's left edge to x 388: the backdrop holds its left end
// (x 0 to 12, beside which the stat labels stand), the panel's picture the rest, cut from the
// same panel 12 pixels right of its left rim, so the two meet without a seam.
constexpr int kPanelReach = 12, kPanelWidth = 388, kPanelHeight = 232;
void panelGround(RgbaImage& img, int left, int y) {
    drawSheetPanel(img, left, y, kPanelWidth, kPanelHeight, {45, 40, 85, 255}, {22, 20, 48, 255});
}

// The panel (376 x 232, its top left at (12, 0) on the screen): the title band, a hint line and
// a rule above the stat rows (screen y 100 to 196).
void panel(RgbaImage& img, int x, int y) {
    panelGround(img, x - kPanelReach, y);
    drawSheetPanel(img, x + 88, y + 8, 200, 28, {170, 70, 80, 255}, {90, 25, 45, 255});
    drawSheetLabel(img, U"LEVEL UP", x + 88, y + 10, 200, 24, 16, kGold);
    drawSheetLabel(img, U"Share out your status points", x + 20, y + 42, 336, 16, 10, kPale);
    img.fillRect(x + 12, y + 94, 352, 1, kGold);
    for (int i = 0; i < 6; ++i)
        if (i % 2 == 0) img.fillRect(x + 4, y + 100 + 16 * i, 368, 16, {52, 48, 98, 255});
}

// The row frame (322 x 12, screen x 36 to 358): a dark well with a gold rim that the bars fill
// from x 38, two pixels a point up to 160.
void rowFrame(RgbaImage& img, int x, int y) {
    img.fillRect(x, y, 322, 12, kGold);
    img.fillRect(x + 1, y + 1, 320, 10, {12, 12, 26, 255});
}

void labels(RgbaImage& img, int y) {
    const std::array<const char32_t*, 6> stats = {U"VIT", U"PIE", U"ATK", U"DEF", U"MND", U"SPD"};
    // Each pill 33 wide, 4 pixels into its 40-pixel cell: the screen draws a label's frame (from
    // x + 1, 36 wide) 3 pixels left of the display's edge, and the pill shows whole from x 0.
    for (std::size_t k = 0; k < stats.size(); ++k) {
        const int x = 40 * int(k) + 4;
        drawSheetPanel(img, x, y, 33, 16, {80, 70, 140, 255}, {40, 35, 80, 255});
        drawSheetLabel(img, stats[k], x, y, 33, 16, 10);
    }
    drawSheetPanel(img, 250, y, 60, 16, {80, 70, 140, 255}, {40, 35, 80, 255});
    drawSheetLabel(img, U"Points", 250, y, 60, 16, 10, kGold);
}

// The digits 0-9, 8 x 11 each at x 12 + 10 n (the space is an empty entry).
void digits(RgbaImage& img, int y, Rgba colour) {
    for (int n = 0; n < 10; ++n)
        drawSheetLabel(img, std::u32string(1, U'0' + n), 12 + 10 * n, y, 8, 11, 10, colour);
}

}  // namespace level_up_sheet

RgbaImage drawLevelUpSheet() {
    using namespace level_up_sheet;
    RgbaImage img(kLevelUpSheetWidth, kLevelUpSheetHeight);
    backdrop(img);
    panelGround(img, 0, 0);
    panel(img, 0, 244);
    // The cursor row's strip (400 x 16 at (0, 480), drawn with its left end at the display's
    // edge) lights the row inside the panel's rim, from right of the stat label (whose pill ends
    // at x 33) to the right end of the rows' bands: the label's words stay as the sheet draws them.
    const Shape strip = roundRectShape(34, 481, 384, 495, 6);
    img.fill(strip, {34, 480, 384, 496}, {255, 240, 170, 110});
    rowFrame(img, 0, 500);
    labels(img, 516);
    digits(img, 536, kRaised);
    digits(img, 548, kPale);
    const std::array<Rgba, 4> bars = {Rgba{90, 150, 255, 255}, Rgba{150, 150, 170, 255},
                                      Rgba{150, 150, 170, 255}, kRaised};
    for (int k = 0; k < 4; ++k) img.fillRect(200 + 16 * k, 534, 12, 16, bars[std::size_t(k)]);
    return img;
}

void produceLevelUpSheet(SampleRoot& root) {
    addSheetInBothLanguages(root, "para_up_ui.rtex", drawLevelUpSheet());
}
