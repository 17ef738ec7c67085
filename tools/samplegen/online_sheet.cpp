#include "tools/samplegen/online_sheet.h"

#include <string>

#include "tools/samplegen/ui_sheet.h"

namespace online_sheet {

constexpr Rgba kInk{20, 18, 40, 255};
constexpr Rgba kGold{240, 200, 90, 255};
constexpr Rgba kSky{150, 200, 255, 255};
constexpr Rgba kLit{110, 230, 120, 255}, kUnlit{70, 74, 96, 255};

// Dark enough that the white texts the screens write on them stay legible; each below its
// picture's clear top rows.
void plates(RgbaImage& img) {
    const auto plate = [&](const SheetBox& b, Rgba top, Rgba bottom) {
        drawSheetPanel(img, b.x, b.y + kPlateClearRows, b.width, b.height - kPlateClearRows, top,
                       bottom);
    };
    plate(kMemberPlate, {46, 62, 128, 255}, {24, 30, 72, 255});
    plate(kOpenPlate, {40, 44, 70, 255}, {26, 28, 48, 255});
    const SheetBox& c = kClosedPlate;
    plate(c, {36, 34, 38, 255}, {22, 20, 24, 255});
    const int top = c.y + kPlateClearRows;
    for (int x = c.x + 8; x < c.x + c.width - 16; x += 12)
        img.fill(
            capsuleShape(float(x), float(c.y + c.height - 6), float(x + 10), float(top + 6), 0.8f),
            {float(x - 2), float(top + 4), float(x + 12), float(c.y + c.height - 4)},
            {70, 64, 72, 255});
}

// The top banner with the screen group's word at its right end, clear of the header texts that
// the room writes from x 112.
void banner(RgbaImage& img, bool japanese) {
    const SheetBox& b = kOnlineBanner;
    drawSheetPanel(img, b.x, b.y, b.width, b.height, {40, 50, 120, 255}, {18, 22, 60, 255});
    drawSheetLabel(img, japanese ? U"オンライン" : U"Online", b.x + b.width - 108, b.y + 6, 100, 24,
                   14, kGold);
    const SheetBox& h = kRoomHeaderPlate;
    drawSheetPanel(img, h.x, h.y, h.width, h.height, {30, 40, 96, 255}, {16, 20, 54, 255});
}

// Small pictures are flat, so that they read alike at any scale.
// A tab stands at (0, 42), over the list's first row from y 56: its plate ends two rows above
// its picture's foot, so that its rim stays clear of the first row's text and highlight. The
// word, its rim included, stands on the plate's 12 inner rows, off its top and bottom rows: a
// Japanese word's glyphs rise to the top of their size above the baseline, widened strokes and
// all: at 10 pixels a row lower they take the rows the English letters and their descenders take.
void tab(RgbaImage& img, const SheetBox& box, const std::u32string& word, bool japanese) {
    const int plateHeight = box.height - 2;
    drawSheetPanel(img, box.x, box.y, box.width, plateHeight, {140, 58, 26, 255},
                   {140, 58, 26, 255});
    drawSheetLabel(img, word, box.x, box.y + (japanese ? 1 : 0), box.width, plateHeight, 10);
}

// A round badge with a button's letter (dark on the gold, without the labels' dark rim, which
// would fill the disc's face around the strokes), then what it does, on a pill; the picture above
// the pill is clear, so the description window's text shows there.
void searchHint(RgbaImage& img, bool japanese) {
    const SheetBox& h = kSearchHintPill;
    drawSheetPanel(img, h.x, h.y, h.width, h.height, {24, 28, 66, 255}, {24, 28, 66, 255});
    const float cx = float(h.x) + 7.0f, cy = float(h.y) + 7.0f;
    img.fillOutlined(circleShape(cx, cy, 5.5f), boundsAround(cx, cy, 7.0f), kGold, kInk, 1.0f);
    drawSheetLabel(img, U"X", h.x, h.y, 14, 14, 9, kInk, {.rim = false});
    drawSheetLabel(img, japanese ? U"再検索" : U"Search", h.x + 14, h.y, h.width - 16, h.height, 9,
                   kSky);
}

// Bars of rising height; the first `lit` of three are lit.
void connection(RgbaImage& img, int x, int y, int lit) {
    for (int b = 0; b < 3; ++b) {
        const int height = 6 + 4 * b;
        img.fillRect(x + 1 + 5 * b, y + 15 - height, 4, height, b < lit ? kLit : kUnlit);
    }
}

void marks(RgbaImage& img) {
    const float y = float(kMarksY) + 8.0f;
    float cx = float(kMarksX) + 9.0f;
    img.fillOutlined(circleShape(cx, y, 7.0f), boundsAround(cx, y, 9.0f), kLit, kInk, 1.5f);
    img.fill(capsuleShape(cx - 3.5f, y, cx - 1.0f, y + 3.0f, 1.2f), boundsAround(cx, y, 8.0f),
             {255, 255, 255, 255});
    img.fill(capsuleShape(cx - 1.0f, y + 3.0f, cx + 4.0f, y - 3.5f, 1.2f),
             boundsAround(cx, y, 8.0f), {255, 255, 255, 255});
    cx += 20.0f;
    img.fillOutlined(circleShape(cx, y, 7.0f), boundsAround(cx, y, 9.0f), {110, 110, 130, 255},
                     kInk, 1.5f);
    img.fill(capsuleShape(cx - 3.5f, y, cx + 3.5f, y, 1.2f), boundsAround(cx, y, 8.0f),
             {200, 200, 215, 255});
    cx += 20.0f;  // the rate icon: a plug
    img.fillOutlined(roundRectShape(cx - 5.0f, y - 3.0f, cx + 5.0f, y + 5.0f, 2.0f),
                     boundsAround(cx, y, 9.0f), kSky, kInk, 1.2f);
    img.fill(capsuleShape(cx - 2.5f, y - 3.0f, cx - 2.5f, y - 7.0f, 1.0f),
             boundsAround(cx, y, 9.0f), kGold);
    img.fill(capsuleShape(cx + 2.5f, y - 3.0f, cx + 2.5f, y - 7.0f, 1.0f),
             boundsAround(cx, y, 9.0f), kGold);
}

void railAndCountdown(RgbaImage& img, bool japanese) {
    const SheetBox& r = kRoomRail;
    drawSheetPanel(img, r.x, r.y, r.width, r.height, {34, 40, 90, 255}, {20, 22, 56, 255});
    const SheetBox& c = kCountdownLabel;
    drawSheetPanel(img, c.x, c.y, c.width, c.height, {44, 36, 86, 255}, {44, 36, 86, 255});
    const float hx = float(c.x) + 9.0f, hy = float(c.y) + 10.0f;  // an hourglass
    img.fill(capsuleShape(hx - 4.0f, hy - 6.0f, hx + 4.0f, hy - 6.0f, 1.0f),
             boundsAround(hx, hy, 9.0f), kGold);
    img.fill(capsuleShape(hx - 4.0f, hy + 6.0f, hx + 4.0f, hy + 6.0f, 1.0f),
             boundsAround(hx, hy, 9.0f), kGold);
    img.fill(capsuleShape(hx - 3.0f, hy - 5.0f, hx + 3.0f, hy + 5.0f, 0.9f),
             boundsAround(hx, hy, 9.0f), kSky);
    img.fill(capsuleShape(hx + 3.0f, hy - 5.0f, hx - 3.0f, hy + 5.0f, 0.9f),
             boundsAround(hx, hy, 9.0f), kSky);
    drawSheetLabel(img, japanese ? U"開始" : U"Start", c.x + 18, c.y, kCountdownWordWidth - 20,
                   c.height, japanese ? 14 : 10);
}

}  // namespace online_sheet

void drawOnlinePictures(RgbaImage& sheet, bool japanese) {
    using namespace online_sheet;
    plates(sheet);
    banner(sheet, japanese);
    tab(sheet, kRoomListTab, japanese ? U"ロビー一覧" : U"Lobby List", japanese);
    tab(sheet, kMatchingTab, japanese ? U"オンライン" : U"Online Play", japanese);
    searchHint(sheet, japanese);
    for (int lit = 0; lit <= 3; ++lit) connection(sheet, kBarsX + 18 * lit, kBarsY, lit);
    marks(sheet);
    railAndCountdown(sheet, japanese);
}
