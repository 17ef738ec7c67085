#include "tools/samplegen/ui_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/content/rtex_writer.h"
#include "tools/samplegen/glyph_rasterizer.h"
#include "tools/samplegen/item_art.h"
#include "tools/samplegen/level_up_sheet.h"
#include "tools/samplegen/online_sheet.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet_layout.h"

namespace ui_sheet {

constexpr Rgba kInk{20, 18, 40, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGold{240, 200, 90, 255};
// The words on the panels' lighter tops, where the plain gold is near their face.
constexpr Rgba kPaleGold{255, 226, 140, 255};
// The bars' colours. The own gauge writes its white digits over the ends of its bars (0 and 4,
// as long as the white part and the skill gauge): those two are deep enough for the digits to
// read on them.
constexpr Rgba kBarColours[] = {{30, 130, 60, 255},   {50, 40, 60, 255},   {255, 255, 255, 255},
                                {150, 150, 170, 255}, {50, 100, 230, 255}, {240, 200, 90, 255},
                                {250, 150, 60, 255}};
constexpr Rgba kGemColours[] = {{230, 80, 80, 255},  {90, 200, 100, 255},  {80, 140, 240, 255},
                                {240, 200, 70, 255}, {200, 120, 240, 255}, {80, 220, 220, 255},
                                {250, 150, 60, 255}, {180, 180, 200, 255}, {255, 120, 180, 255},
                                {140, 220, 80, 255}, {120, 110, 255, 255}, {230, 230, 120, 255}};
constexpr Rgba kSlotColours[] = {{230, 70, 70, 255},  {70, 120, 240, 255},  {70, 200, 90, 255},
                                 {240, 200, 60, 255}, {255, 255, 255, 255}, {120, 120, 130, 255}};

// A rounded box with an outline and a top-to-bottom gradient.
void panel(RgbaImage& img, int x, int y, int w, int h, float radius, Rgba top, Rgba bottom,
           Rgba outline, float outlineWidth = 1.5f) {
    const float l = x + outlineWidth, t = y + outlineWidth;
    const float r = x + w - outlineWidth, b = y + h - outlineWidth;
    const ShapeBounds bounds{float(x), float(y), float(x + w), float(y + h)};
    img.fill(roundRectShape(l, t, r, b, radius), bounds, outline, outlineWidth);
    for (int row = 0; row < h; ++row) {
        const Rgba c = mix(top, bottom, h > 1 ? float(row) / float(h - 1) : 0.0f);
        const Shape shape = roundRectShape(l, t, r, b, radius);
        for (int col = 0; col < w; ++col) {
            const float d = shape(x + col + 0.5f, y + row + 0.5f);
            img.blend(x + col, y + row, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

// A thin rounded line inside a box.
void ring(RgbaImage& img, int x, int y, int w, int h, float radius, Rgba colour) {
    const Shape box = roundRectShape(x + 0.5f, y + 0.5f, x + w - 0.5f, y + h - 0.5f, radius);
    img.fill([box](float px, float py) { return std::abs(box(px, py)) - 0.5f; },
             {float(x), float(y), float(x + w), float(y + h)}, colour);
}

constexpr int kThinStrokeSize = 16;  // px

// A text's glyphs at a size, laid out in a box as a label writes them: the pen's start and the
// baseline.
struct LabelLayout {
    std::vector<RasterGlyph> glyphs;
    int start = 0, baseline = 0;
    // Visits each glyph pixel by coverage (0-1), from the pen's start.
    template <typename Visit>
    void eachPixel(Visit&& visit) const {
        int pen = start;
        for (const RasterGlyph& g : glyphs) {
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    visit(pen + g.left + gx, baseline - g.top + gy,
                          g.coverage[std::size_t(gy) * g.width + gx] / 255.0f);
            pen += g.advance;
        }
    }
};
LabelLayout layOut(const std::u32string& text, int x, int y, int w, int h, int pixelSize,
                   const SheetLabelLook& look) {
    GlyphRasterizer raster(latinThenJapaneseFaces(look.bold), pixelSize);
    // At the small sizes the Japanese face's strokes are a pixel or less: as bold as the Latin's.
    if (look.bold && pixelSize <= kThinStrokeSize) raster.emboldenFallbackFaces(1.0f);
    LabelLayout layout;
    layout.glyphs.resize(text.size());
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        raster.render(text[i], layout.glyphs[i]);
        width += layout.glyphs[i].advance;
    }
    layout.baseline = y + (h + pixelSize * 3 / 4) / 2;
    layout.start = look.centred ? x + (w - width) / 2 : x;
    return layout;
}
// Lays the text out at the size, or with look.inside at the largest size up to it whose strokes
// (the pixels its glyphs cover at least half of, which the picture keeps as the word's) lie in
// the box's columns: a word that runs past its box runs into the picture cut beside it.
LabelLayout layOutInside(const std::u32string& text, int x, int y, int w, int h, int pixelSize,
                         const SheetLabelLook& look) {
    constexpr int kSmallest = 6;
    for (int size = pixelSize;; --size) {
        LabelLayout layout = layOut(text, x, y, w, h, size, look);
        if (!look.inside || size == kSmallest) return layout;
        bool inside = true;
        layout.eachPixel([&](int px, int, float c) {
            inside = inside && (c < 0.5f || (px >= x && px < x + w));
        });
        if (inside) return layout;
    }
}

// A text of DejaVu Sans Bold (or as the look says) in the box, white with a dark rim. The picture
// keeps the word with the plate under its strokes.
void label(RgbaImage& img, const std::u32string& text, int x, int y, int w, int h, int pixelSize,
           Rgba colour = kWhite, SheetLabelLook look = {}) {
    const LabelLayout layout = layOutInside(text, x, y, w, h, pixelSize, look);
    DrawnWord word{text, {}};
    layout.eachPixel([&](int px, int py, float c) {
        if (c >= 0.5f) word.strokes.push_back({px, py, img.at(px, py)});
    });
    if (look.rim)
        layout.eachPixel([&](int px, int py, float c) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) img.blend(px + dx, py + dy, kInk, c);
        });
    for (WordStroke& s : word.strokes)
        if (s.plate.a == 0) s.plate = img.at(s.x, s.y);
    layout.eachPixel([&](int px, int py, float c) { img.blend(px, py, colour, c); });
    img.addWord(std::move(word));
}

void backdrop(RgbaImage& img, const SheetRegion& r) {
    // The list screens' (2) is dark enough under the grey names of their locked rows.
    const Rgba tops[] = {
        {60, 70, 120, 255}, {40, 60, 90, 255}, {62, 40, 80, 255}, {40, 50, 80, 230}};
    const Rgba bottoms[] = {
        {20, 24, 50, 255}, {15, 30, 45, 255}, {30, 18, 46, 255}, {15, 20, 35, 230}};
    // A backdrop as large as the display fills it to its corners.
    const float radius = r.width >= 400 && r.height >= 240 ? 0.0f : 8.0f;
    panel(img, r.x, r.y, r.width, r.height, radius, tops[r.arg], bottoms[r.arg], kGold, 2.0f);
    if (r.arg2 < 0) return;
    const int inset = r.arg2 > 0 ? r.arg2 : 6;
    ring(img, r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset, 5,
         {255, 255, 255, 90});
}

// A gauge frame of the HUD; one hanging from the display's top edge is drawn as the lower part of
// a taller panel, so its top shows no border.
void hudFrame(RgbaImage& img, const SheetRegion& r) {
    constexpr Rgba kTop{40, 50, 90, 220}, kBottom{20, 24, 50, 220};
    if (r.arg2 == 0) {
        panel(img, r.x, r.y, r.width, r.height, 5, kTop, kBottom, kGold, 1.5f);
        return;
    }
    // Open at the top (1) or the foot (2): a taller panel cut off on that side.
    constexpr int kBeyond = 8;
    RgbaImage tall(r.width, r.height + kBeyond);
    panel(tall, 0, 0, r.width, r.height + kBeyond, 5, kTop, kBottom, kGold, 1.5f);
    img.copy(tall, 0, r.arg2 == 1 ? kBeyond : 0, r.width, r.height, r.x, r.y);
}

// The password's arrows: a head 9 wide and 5 long about the picture's column
// kPasswordArrowMiddle, its base toward the digits (the up arrow's near the picture's foot, the
// down arrow's near its top) and its tip away from them.
void passwordArrow(RgbaImage& img, const SheetRegion& r) {
    const bool up = r.arg == 2;
    const float cx = float(r.x) + kPasswordArrowMiddle;
    const float base = up ? float(r.y + r.height) - 1.5f : float(r.y) + 2.5f;
    const float dir = up ? -1.0f : 1.0f, length = 5.0f, halfBase = 3.0f;
    const Shape head = [=](float x, float y) {
        const float along = (y - base) * dir;  // 0 at the base, length at the tip
        const float across = std::abs(x - cx);
        return std::max({-along, along - length, across - (length - along) * halfBase / length});
    };
    img.fillOutlined(head, {float(r.x), float(r.y), float(r.x + r.width), float(r.y + r.height)},
                     kGold, kInk, 1.0f);
}

// The lower display's own panel: the backdrop, a dark trough under each bar's whole length and
// the gold words that name the numbers and bars beside them, the stats' in the sheet's language.
// The region's top left is the display's (0, 0).
void ownPanel(RgbaImage& img, const SheetRegion& r, bool japanese) {
    backdrop(img, {r.x, r.y, r.width, r.height, SheetStyle::Backdrop, 0});
    for (const PanelTrough& t : kPanelTroughs) {
        img.fillRect(r.x + t.x - 1, r.y + t.y - 1, t.length + 2, 8, {70, 80, 130, 255});
        img.fillRect(r.x + t.x, r.y + t.y, t.length, 6, {10, 12, 28, 255});
    }
    for (const PanelLabel& l : kPanelLabels) {
        if (!japanese || l.stat < 0) {
            label(img, l.text, r.x + l.x, r.y + l.y, l.width, l.height, 10, kPaleGold);
            continue;
        }
        // The level-up screen's words as it writes them: emboldened, without the dark rim, which
        // would fill the gaps between their strokes.
        label(img, kJapaneseStatNames[std::size_t(l.stat)], r.x + l.x, r.y + l.y, l.width, l.height,
              10, kPaleGold, {.rim = false});
    }
}

// The panel's touch button: a dark pill with a gold rim in the picture's rows kPanelTabTop to
// kPanelTabBottom, the word of what a touch shows next on it in the sheet's language.
void panelTab(RgbaImage& img, const SheetRegion& r, bool japanese) {
    const int top = r.y + kPanelTabTop, height = kPanelTabBottom - kPanelTabTop + 1;
    panel(img, r.x, top, r.width, height, height / 2.0f, {56, 66, 124, 255}, {26, 30, 64, 255},
          kGold, 1.5f);
    const char32_t* word =
        r.arg == 0 ? (japanese ? U"イラスト" : U"Picture") : (japanese ? U"ステータス" : U"Status");
    label(img, word, r.x, top, r.width, height, 12);
}

// A party panel's plate: a player's dark blue with a gold rim and a trough under the hit-point
// bar; an empty slot's grey.
void partyPlate(RgbaImage& img, const SheetRegion& r) {
    if (r.arg == 1) {
        panel(img, r.x, r.y, r.width, r.height, 8, {46, 48, 60, 255}, {30, 32, 40, 255},
              {110, 112, 124, 255}, 1.5f);
        return;
    }
    panel(img, r.x, r.y, r.width, r.height, 8, {52, 62, 118, 255}, {24, 28, 60, 255}, kGold, 1.5f);
    ring(img, r.x + 3, r.y + 3, r.width - 6, r.height - 6, 6, {255, 255, 255, 60});
    img.fillRect(r.x + 24, r.y + 42, 124, 8, {70, 80, 130, 255});
    img.fillRect(r.x + 25, r.y + 43, 122, 6, {10, 12, 28, 255});
}

// The party panels' backdrop: the plain lower-display panel's colours and border, drawn as the
// lower part of a taller panel so that its top shows no border.
void partyBackdrop(RgbaImage& img, const SheetRegion& r) {
    constexpr int kBeyond = 12;
    RgbaImage tall(r.width, r.height + kBeyond);
    panel(tall, 0, 0, r.width, r.height + kBeyond, 8, {40, 60, 90, 255}, {15, 30, 45, 255}, kGold,
          2.0f);
    img.copy(tall, 0, kBeyond, r.width, r.height, r.x, r.y);
}

// A party panel's rank box: a thin gold rim, its words (in the sheet's language) left of the rank
// (row 12) and the score (row 25) the panel writes from column 56. The panel draws the rank
// title's badge and the two numbers under the box (their priority's number is the larger), so the
// box is clear inside, and they show on the plate's face through it.
void rankBox(RgbaImage& img, const SheetRegion& r, bool japanese) {
    ring(img, r.x, r.y, r.width, r.height, 4, kGold);
    label(img, japanese ? U"ランク" : U"Rank", r.x + 4, r.y + 12, 48, 11, 9, kGold);
    label(img, japanese ? U"スコア" : U"Score", r.x + 4, r.y + 25, 48, 11, 9, kGold);
}

// A rank title's badge: a pill of the title's hue from row kRankBadgeTop to kRankBadgeBottom,
// with a light star in its middle.
void rankBadge(RgbaImage& img, const SheetRegion& r) {
    const Rgba hue = kGemColours[(4 + r.arg) % 12];
    const float top = float(r.y + kRankBadgeTop), bottom = float(r.y + kRankBadgeBottom + 1);
    const float cy = (top + bottom) / 2, reach = (bottom - top) / 2, outline = 1.0f;
    const float cx = float(r.x) + float(r.width) / 2;
    const ShapeBounds cut{float(r.x), top, float(r.x + r.width), bottom};
    img.fillOutlined(capsuleShape(float(r.x) + 1 + reach, cy, float(r.x + r.width) - 1 - reach, cy,
                                  reach - outline),
                     cut, mix(hue, kInk, 0.3f), kInk, outline);
    const Shape star = [=](float x, float y) {
        const float dx = x - cx, dy = y - cy,
                    spoke = 0.5f + 0.5f * std::cos(5.0f * std::atan2(dx, -dy));
        return std::hypot(dx, dy) - (1.3f + 2.3f * spoke * spoke);
    };
    img.fill(star, cut, {255, 248, 220, 255});
}

// The panel's dash (glyph 11): a bar two rows high across the digits' middle, its dark rim inside
// the glyph's columns 1 to 6, so that "---" reads as three apart at the panel's pitch of 6.
void dash(RgbaImage& img, const SheetRegion& r) {
    img.fillRect(r.x + 1, r.y + 4, 6, 4, kInk);
    img.fillRect(r.x + 2, r.y + 5, 4, 2, kWhite);
}

// The gauges' digits 0-9 and ':' (glyphs 0-9 and 12 of the row from (402, 267)): bold pixel
// figures five columns by nine rows, their upright strokes two texels thick, white on a dark rim
// of one texel, in the cell's columns 0 to 6 and all its 11 rows. Each hole a figure closes (the
// 0's, 6's and 9's, the 8's two) is 3 texels tall or more, so that it stays open where the
// overhead gauges draw the cell's first 10 rows at about three quarters of their size (there
// the figures' foot stands on the gauge's dark frame). The cell's last column stays clear, so a
// neighbour's figure never shows at its edge.
constexpr int kPixelDigitRows = 9;
constexpr const char* kPixelDigits[11][kPixelDigitRows] = {
    {".XXX.", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", ".XXX."},
    {"..XX.", ".XXX.", "XXXX.", "..XX.", "..XX.", "..XX.", "..XX.", "XXXXX", "XXXXX"},
    {".XXX.", "XX.XX", "...XX", "...XX", "..XX.", ".XX..", "XX...", "XXXXX", "XXXXX"},
    {"XXXX.", "...XX", "...XX", "...XX", ".XXX.", "...XX", "...XX", "...XX", "XXXX."},
    {"XX.XX", "XX.XX", "XX.XX", "XX.XX", "XXXXX", "XXXXX", "...XX", "...XX", "...XX"},
    {"XXXXX", "XX...", "XX...", "XXXX.", "...XX", "...XX", "...XX", "XX.XX", ".XXX."},
    {".XXX.", "XX...", "XX...", "XXXX.", "XX.XX", "XX.XX", "XX.XX", "XX.XX", ".XXX."},
    {"XXXXX", "XXXXX", "...XX", "...XX", "..XX.", "..XX.", ".XX..", ".XX..", ".XX.."},
    {".XXX.", "XX.XX", "XX.XX", "XX.XX", ".XXX.", "XX.XX", "XX.XX", "XX.XX", ".XXX."},
    {".XXX.", "XX.XX", "XX.XX", "XX.XX", ".XXXX", "...XX", "...XX", "...XX", "XXXX."},
    {".....", ".XX..", ".XX..", ".....", ".....", ".....", ".XX..", ".XX..", "....."},
};

void pixelDigit(RgbaImage& img, const SheetRegion& r) {
    const auto& rows = kPixelDigits[r.arg < 10 ? r.arg : 10];
    const auto core = [&](int col, int row) {
        return col >= 0 && col < 5 && row >= 0 && row < kPixelDigitRows && rows[row][col] == 'X';
    };
    for (int row = -1; row <= kPixelDigitRows; ++row)
        for (int col = -1; col <= 5; ++col) {
            bool rim = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) rim = rim || core(col + dx, row + dy);
            if (core(col, row))
                img.set(r.x + 1 + col, r.y + 1 + row, kWhite);
            else if (rim)
                img.set(r.x + 1 + col, r.y + 1 + row, kInk);
        }
}

// The rank's mark in Japanese (glyph 15 of the panel's glyphs, "△"): a light hollow triangle
// as tall as the digits, on a dark rim, inside the glyph's columns 1 to 7 so that it covers
// nothing of the digit before it, written 6 columns on.
void rankMark(RgbaImage& img, const SheetRegion& r) {
    const float cx = float(r.x) + 4.0f, apex = float(r.y) + 1.5f, base = float(r.y) + 9.0f;
    const auto triangle = [=](float inset) {
        const float slope = 3.0f / (base - apex);  // half the base over the height
        const float norm = std::sqrt(1.0f + slope * slope);
        return [=](float x, float y) {
            const float side = (std::abs(x - cx) - (y - apex) * slope) / norm;
            return std::max({side, y - base, apex - y}) + inset;
        };
    };
    const ShapeBounds cut{float(r.x + 1), float(r.y), float(r.x + r.width - 1),
                          float(r.y + r.height)};
    img.fillOutlined(triangle(0.0f), cut, kWhite, kInk, 1.0f);
    img.fill(triangle(1.3f), cut, kInk);
}

// The lists' scroll arrows: a flat head in the picture's rows kScrollArrowTop to kScrollArrowTop +
// kScrollArrowRows - 1, 13 wide at its base and narrowing a pixel each side a row to its tip, in
// hard pixels (it stands on the description window's face, a row's height from the text): an ink
// rim around gold, the gold's row beside the base lighter. The up arrow's base is its lowest row,
// the down arrow's its highest.
void scrollArrow(RgbaImage& img, const SheetRegion& r) {
    constexpr int kBase = 13;
    constexpr Rgba kLight{255, 236, 150, 255};
    const bool up = r.arg == 2;
    const int left = r.x + (r.width - kBase) / 2;
    for (int step = 0; step < kScrollArrowRows; ++step) {
        const int y = r.y + kScrollArrowTop + (up ? kScrollArrowRows - 1 - step : step);
        const int x0 = left + step, x1 = left + kBase - 1 - step;
        for (int x = x0; x <= x1; ++x) {
            const bool rim = step == 0 || step == kScrollArrowRows - 1 || x == x0 || x == x1;
            img.set(x, y, rim ? kInk : step == 1 ? kLight : kGold);
        }
    }
}

void arrow(RgbaImage& img, const SheetRegion& r) {
    if (r.arg2 == 2) {
        passwordArrow(img, r);
        return;
    }
    if (r.arg2 == 3) {
        scrollArrow(img, r);
        return;
    }
    // The title's are long and flat, raised to their label's middle: 8 long and 8 high, their
    // base 5 pixels from the picture's side toward the label (the left arrow's picture ends where
    // its label begins, the right one's begins where its label ends).
    const bool raised = r.arg2 == 1;
    const float cx = !raised      ? r.x + r.width / 2.0f
                     : r.arg == 0 ? r.x + r.width - 5.0f
                                  : r.x + 5.0f;
    const float cy = raised ? r.y + kTitleArrowMiddle : r.y + r.height / 2.0f;
    const float reach = raised ? 8.0f : std::min(r.width, r.height) / 2.0f - 2;
    const float spread = raised ? 0.5f : 0.8f;  // half the base's height to the length
    auto head = [&](float dx, float dy, float tipX, float tipY) {
        const float bx = tipX - dx * reach, by = tipY - dy * reach;
        const ShapeBounds b{float(r.x), float(r.y), float(r.x + r.width), float(r.y + r.height)};
        const Shape tri = [=](float x, float y) {
            // Distance-like value of a triangle from the tip back to a base across the axis.
            const float along = (x - bx) * dx + (y - by) * dy;
            const float across = std::abs((x - bx) * -dy + (y - by) * dx);
            return std::max({-along, along - reach, across - (reach - along) * spread});
        };
        img.fillOutlined(tri, b, kGold, kInk, 1.5f);
    };
    if (r.arg == 4) {
        img.fillOutlined(capsuleShape(r.x + 16, cy, r.x + r.width - 16, cy, 4),
                         {float(r.x), float(r.y), float(r.x + r.width), float(r.y + r.height)},
                         kGold, kInk, 1.5f);
        head(-1, 0, r.x + 2, cy);
        head(1, 0, r.x + r.width - 2, cy);
        return;
    }
    const float dirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    head(dirs[r.arg][0], dirs[r.arg][1], cx + dirs[r.arg][0] * reach, cy + dirs[r.arg][1] * reach);
}

void gem(RgbaImage& img, const SheetRegion& r, Rgba colour) {
    const float cx = r.x + r.width / 2.0f, cy = r.y + r.height / 2.0f;
    const float rad = std::min(r.width, r.height) / 2.0f - 1.5f;
    img.fillOutlined(circleShape(cx, cy, rad - 1), boundsAround(cx, cy, rad + 1),
                     mix(colour, kInk, 0.25f), kInk, 1.5f);
    img.fill(circleShape(cx - rad * 0.15f, cy - rad * 0.15f, rad * 0.6f), boundsAround(cx, cy, rad),
             colour);
    img.fill(circleShape(cx - rad * 0.35f, cy - rad * 0.35f, rad * 0.22f),
             boundsAround(cx, cy, rad), {255, 255, 255, 220});
}

// A thin band `length` long from the region's left, its arg2 rows at top and foot clear: light
// (arg 0, 1) or a list row's dark ground (2, 3), dark enough under white and grey names and under
// the highlight's blink.
void strip(RgbaImage& img, const SheetRegion& r, int length) {
    const int y = r.y + r.arg2, height = r.height - 2 * r.arg2;
    if (r.arg < 2)
        panel(img, r.x, y, length, height, 4, {255, 255, 255, 90}, {255, 255, 255, 40},
              {255, 255, 255, 140}, 0.0f);
    else
        panel(img, r.x, y, length, height, 4, {38, 34, 66, 240}, {24, 22, 44, 240},
              {10, 8, 20, 240}, 1.0f);
}

// Repeats the region's edge pixels into the clear pixels around it, so that a piece stretched
// and filtered at its edges takes no colour from beyond them.
void extrude(RgbaImage& img, const SheetRegion& r, int margin) {
    for (int y = std::max(0, r.y - margin); y < std::min(img.height(), r.y + r.height + margin);
         ++y)
        for (int x = std::max(0, r.x - margin); x < std::min(img.width(), r.x + r.width + margin);
             ++x)
            if (img.at(x, y).a == 0)
                img.set(x, y,
                        img.at(std::clamp(x, r.x, r.x + r.width - 1),
                               std::clamp(y, r.y, r.y + r.height - 1)));
}

// The region's picture in the sheet of the language.
void draw(RgbaImage& img, const SheetRegion& r, bool japanese) {
    switch (r.style) {
        case SheetStyle::Backdrop:
            backdrop(img, r);
            break;
        case SheetStyle::Plate:
            // The list screens' headers (0) carry white words: a deep plate under them.
            if (r.arg == 0)
                panel(img, r.x, r.y, r.width, r.height, r.height / 3.0f, {96, 62, 40, 255},
                      {64, 38, 26, 255}, kGold);
            else
                panel(img, r.x, r.y, r.width, r.height, r.height / 3.0f, {250, 240, 210, 255},
                      {215, 190, 140, 255}, {110, 70, 40, 255});
            break;
        case SheetStyle::Strip:
            strip(img, r, r.width);
            break;
        case SheetStyle::TitlePlate: {
            const TitleLabelWidth& w = kTitleLabelWidths[r.arg];
            strip(img, {r.x, r.y, r.width, r.height, SheetStyle::Strip, 2, r.arg2},
                  japanese ? w.japanese : w.english);
            break;
        }
        case SheetStyle::SkinPiece: {
            const RgbaImage skin = drawWindowSkin(r.arg2);
            const int px = (r.arg % 3) * 16, py = (r.arg / 3) * 16;
            const int fromX = r.width < 16 && r.arg % 3 == 2 ? px + 16 - r.width : px;
            img.copy(skin, fromX, py, r.width, r.height, r.x, r.y);
            extrude(img, r, 2);
            break;
        }
        case SheetStyle::GaugeFrame:
            img.fillRect(r.x, r.y, r.width, r.height, kInk);
            img.fillRect(r.x + 1, r.y + 1, r.width - 2, r.height - 2, {60, 60, 70, 255});
            break;
        case SheetStyle::Bar:
            img.fillRect(r.x, r.y, r.width, r.height, kBarColours[r.arg]);
            break;
        case SheetStyle::Digit: {
            // A symbol wider than its glyph's columns (the %) is written smaller, inside them.
            static constexpr char32_t kSymbols[] = U"-:/.\u25B3%\u2191\u2193^";
            if (r.arg2 == 1 && r.arg != 10 && r.arg != 11)
                pixelDigit(img, r);
            else if (r.arg == 11)
                dash(img, r);
            else if (r.arg == 15)
                rankMark(img, r);
            else if (r.arg != 10)
                label(img, std::u32string(1, r.arg < 10 ? U'0' + r.arg : kSymbols[r.arg - 11]), r.x,
                      r.y, r.width, r.height, 10, kWhite, {.inside = true});
            break;
        }
        case SheetStyle::Badge:
            if (r.arg >= 4) {
                gem(img, r, kSlotColours[r.arg]);
                break;
            }
            // A player slot's number, white on a deep disc of its colour without a glint.
            img.fillOutlined(circleShape(r.x + r.width / 2.0f, r.y + r.height / 2.0f,
                                         std::min(r.width, r.height) / 2.0f - 2.5f),
                             {float(r.x), float(r.y), float(r.x + r.width), float(r.y + r.height)},
                             mix(kSlotColours[r.arg], kInk, 0.7f), kInk, 1.5f);
            label(img, std::u32string(1, U'1' + r.arg), r.x, r.y, r.width, r.height, 10);
            break;
        case SheetStyle::Arrow:
            arrow(img, r);
            break;
        case SheetStyle::Target: {
            const float cx = r.x + r.width / 2.0f, cy = r.y + r.height / 2.0f;
            const Shape ring = [=](float x, float y) {
                return std::abs(std::hypot(x - cx, y - cy) - 17.0f) - 3.0f;
            };
            img.fillOutlined(ring, boundsAround(cx, cy, 24), {255, 90, 80, 255}, kInk, 1.5f);
            break;
        }
        case SheetStyle::HudFrame:
            hudFrame(img, r);
            break;
        case SheetStyle::Gem:
            gem(img, r, kGemColours[r.arg % 12]);
            break;
        case SheetStyle::ListCursor: {
            // Every list places the picture by its top left corner at its row's top, or up to
            // three above it, and the room's list window writes its last line 15 above its
            // frame's foot; the dialogs' highlight bars start 16 right of that corner. The gem
            // lies in rows 2 to 14 and columns 3 to 15: beside the row's words, inside that frame
            // and left of the bar; the list screens place the corner at x 1, swaying 2 either
            // way, so it stays right of their backdrop's gold border (x 0 and 1). Flat, as small
            // pictures are, with one glint.
            const float cx = float(r.x) + 9.75f, cy = float(r.y) + 8.0f;
            img.fillOutlined(circleShape(cx, cy, 4.5f), boundsAround(cx, cy, 7.0f),
                             kGemColours[r.arg % 12], kInk, 1.75f);
            img.fill(circleShape(cx - 2.0f, cy - 2.0f, 1.2f), boundsAround(cx, cy, 7.0f),
                     {255, 255, 255, 230});
            break;
        }
        case SheetStyle::Equipment:
            drawEquipmentPicture(img, r.arg, float(r.x), float(r.y), float(r.width));
            break;
        case SheetStyle::Glow: {
            const float cx = r.x + r.width / 2.0f;
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) {
                    const float u = (x + 0.5f - cx) / (r.width / 2.0f);
                    const float v = (y + 0.5f - r.y) / float(r.height);
                    const float fall = std::clamp(1.0f - std::sqrt(u * u + v * v), 0.0f, 1.0f);
                    img.set(x, y, {255, 236, 200, std::uint8_t(80.0f * fall * fall)});
                }
            break;
        }
        case SheetStyle::PausePanel: {
            const SheetBox& b = kPausePanel;
            panel(img, r.x + b.x, r.y + b.y, b.width, b.height, 8, {84, 38, 34, 240},
                  {64, 28, 28, 240}, kGold, 2.0f);
            label(img, japanese ? U"ポーズ" : U"Pause", r.x + b.x, r.y + b.y + 4, b.width, 22, 15,
                  kPaleGold);
            break;
        }
        case SheetStyle::OwnPanel:
            ownPanel(img, r, japanese);
            break;
        case SheetStyle::PanelTab:
            panelTab(img, r, japanese);
            break;
        case SheetStyle::PartyPlate:
            partyPlate(img, r);
            break;
        case SheetStyle::PartyBackdrop:
            partyBackdrop(img, r);
            break;
        case SheetStyle::RankBox:
            rankBox(img, r, japanese);
            break;
        case SheetStyle::RankBadge:
            rankBadge(img, r);
            break;
        case SheetStyle::Veil:
            // The displays' black ground: the veils tint it black, and the party panels' form
            // shows it untinted under its backdrop, whose rounded corners let it through. Stretched
            // and filtered, its edges take nothing from the clear pixels around it.
            img.fillRect(r.x, r.y, r.width, r.height, {0, 0, 0, 255});
            extrude(img, r, 2);
            break;
        case SheetStyle::Busy: {
            if (r.arg == 2) {  // the loading hub: a small white disc inside the region
                const float cx = float(r.x) + kLoadingHubMiddleX,
                            cy = float(r.y) + kLoadingHubMiddleY;
                img.fillOutlined(circleShape(cx, cy, 3.5f), boundsAround(cx, cy, 4.5f), kWhite,
                                 kInk, 1.0f);
                break;
            }
            // Centred on the region's top left corner and cut by the region: a quarter of a
            // gold ring (the arc) or of a white disc (the hub), each outlined.
            const float cx = float(r.x), cy = float(r.y);
            const ShapeBounds cut{cx, cy, float(r.x + r.width), float(r.y + r.height)};
            if (r.arg == 0) {
                img.fillOutlined(circleShape(cx, cy, 3.5f), cut, kWhite, kInk, 1.0f);
                break;
            }
            const Shape arc = [=](float x, float y) {
                return std::abs(std::hypot(x - cx, y - cy) - 9.0f) - 2.0f;
            };
            img.fillOutlined(arc, cut, kGold, kInk, 1.0f);
            break;
        }
        case SheetStyle::Cursor: {
            const float cx = r.x + 8.0f, cy = r.y + 8.0f;
            img.fillOutlined(capsuleShape(cx - 5, cy - 5, cx + 4, cy + 4, 2.5f),
                             boundsAround(cx, cy, 8), kWhite, kInk, 1.5f);
            break;
        }
    }
}

// The lists' new mark, a gold star, and their cleared mark, a green disc with a white tick, each
// with a dark outline.
void drawListMarks(RgbaImage& img) {
    const SheetBox& n = kNewMark;
    const float nx = n.x + n.width / 2.0f, ny = n.y + n.height / 2.0f;
    const Shape star = [=](float x, float y) {
        // Five points about the middle, the first one up.
        const float dx = x - nx, dy = y - ny,
                    spoke = 0.5f + 0.5f * std::cos(5.0f * std::atan2(dx, -dy));
        return std::hypot(dx, dy) - (1.5f + 2.1f * spoke * spoke);
    };
    img.fillOutlined(star, {float(n.x), float(n.y), float(n.x + n.width), float(n.y + n.height)},
                     kGold, kInk, 1.0f);
    const SheetBox& c = kClearedMark;
    const float cx = c.x + c.width / 2.0f, cy = c.y + c.height / 2.0f;
    const ShapeBounds cut{float(c.x), float(c.y), float(c.x + c.width), float(c.y + c.height)};
    img.fillOutlined(circleShape(cx, cy, 3.5f), cut, {70, 190, 90, 255}, kInk, 1.0f);
    img.fill(capsuleShape(cx - 2.0f, cy, cx - 0.5f, cy + 1.5f, 0.6f), cut, kWhite);
    img.fill(capsuleShape(cx - 0.5f, cy + 1.5f, cx + 2.0f, cy - 1.8f, 0.6f), cut, kWhite);
}

// The sheet's pictures, its title plates as long as the language's labels.
RgbaImage drawLayoutIn(bool japanese) {
    RgbaImage img(kUiSheetSize, kUiSheetHeight);
    for (const SheetRegion& r : uiSheetLayout()) draw(img, r, japanese);
    drawListMarks(img);
    return img;
}

}  // namespace ui_sheet

RgbaImage drawWindowSkin(int skin) {
    using namespace ui_sheet;
    RgbaImage img(48, 48);
    // The gold bar is drawn tinted by its highlight colour: its dark body keeps the white names
    // over it readable, and only its white rim takes the tint's full gold.
    const Rgba tops[] = {
        {70, 90, 170, 235}, {250, 240, 215, 245}, {48, 48, 48, 255}, {140, 74, 64, 245}};
    const Rgba bottoms[] = {
        {30, 40, 100, 235}, {225, 205, 165, 245}, {48, 48, 48, 255}, {100, 48, 44, 245}};
    const Rgba rims[] = {
        {230, 230, 255, 255}, {120, 80, 40, 255}, {255, 255, 255, 255}, {235, 215, 170, 255}};
    const int look = skin == kNamePlateSkin ? 2 : skin;
    if (skin == kInsetWalnutSkin) {
        // The walnut inside its margins, its rows shaded as the whole walnut's: its edges and
        // corners meet the walnut's own top edge and face.
        constexpr int kWidth = 48 - 2 * kWindowSideMargin, kHeight = 48 - kWindowFootMargin;
        const Rgba bottom = mix(tops[3], bottoms[3], float(kHeight - 1) / 47.0f);
        panel(img, kWindowSideMargin, 0, kWidth, kHeight, 10, tops[3], bottom, kInk, 1.5f);
        ring(img, kWindowSideMargin + 3, 3, kWidth - 6, kHeight - 6, 7, rims[3]);
        return img;
    }
    panel(img, 0, 0, 48, 48, 10, tops[look], bottoms[look], kInk, 1.5f);
    ring(img, 3, 3, 42, 42, 7, rims[look]);
    // The name plate's middle pieces (rows 16 to 31) end in a dark edge, the rows below it clear.
    if (skin == kNamePlateSkin)
        for (int y = 32 - kNamePlateClearRows - 1; y < 32; ++y)
            for (int x = 0; x < 48; ++x)
                if (img.at(x, y).a > 0) img.set(x, y, y < 32 - kNamePlateClearRows ? kInk : Rgba{});
    return img;
}

RgbaImage drawUiSheet() {
    return ui_sheet::drawLayoutIn(false);
}

RgbaImage drawUiSheetIn(bool japanese) {
    RgbaImage sheet = ui_sheet::drawLayoutIn(japanese);
    // The list screens' headers; the later ones' thin kana larger, so that they read.
    struct Header {
        const SheetBox& box;
        std::u32string english, japanese;
        int size;
    };
    for (const Header& h : {Header{kQuestHeader, U"Quests", U"クエスト", 15},
                            Header{kPlayModeHeader, U"Play Mode", U"プレイモード", 18},
                            Header{kVersusStageHeader, U"Stages", U"ステージ", 18}})
        drawSheetLabel(sheet, japanese ? h.japanese : h.english, h.box.x, h.box.y, h.box.width,
                       h.box.height, h.size);
    const SheetBox& t = kTitleBackdrop;
    drawSheetLabel(sheet, U"Ambrelle", t.x, t.y + 20, t.width, 56, 40, {255, 226, 140, 255});
    drawOnlinePictures(sheet, japanese);
    return sheet;
}

void drawSheetPanel(RgbaImage& image, int x, int y, int width, int height, Rgba top, Rgba bottom,
                    float radius) {
    using namespace ui_sheet;
    panel(image, x, y, width, height, radius, top, bottom, kGold, 1.5f);
}

void drawSheetLabel(RgbaImage& image, const std::u32string& text, int x, int y, int width,
                    int height, int pixelSize, Rgba colour, SheetLabelLook look) {
    using namespace ui_sheet;
    label(image, text, x, y, width, height, pixelSize, colour, look);
}

void addSheetInBothLanguages(SampleRoot& root, std::string_view file, const RgbaImage& sheet) {
    addSheetInBothLanguages(root, file, sheet, sheet);
}

void addSheetInBothLanguages(SampleRoot& root, std::string_view file, const RgbaImage& english,
                             const RgbaImage& japanese) {
    const std::pair<std::string_view, const RgbaImage*> sheets[] = {{"lang_en", &english},
                                                                    {"lang_jp", &japanese}};
    for (const auto& [language, sheet] : sheets) {
        const std::string path = "/spec_win/" + std::string(language) + "/ui/" + std::string(file);
        root.add(path, writeRtexRgba4444(std::uint16_t(sheet->width()),
                                         std::uint16_t(sheet->height()), sheet->bytes()));
        root.addWords(path, sheet->words());
    }
}
