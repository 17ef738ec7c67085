// The two fonts the application loads: a small bold bitmap font of fixed cells with a dark rim
// (higago_b) and the message font, rendered three times larger than it is shown, on pages.
#include <algorithm>
#include <cstdio>

#include "tools/content/rfnt1_writer.h"
#include "tools/content/rfnt2_writer.h"
#include "tools/content/rtex_writer.h"
#include "tools/samplegen/font_charset.h"
#include "tools/samplegen/glyph_rasterizer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/sample_root.h"

namespace font_producer {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRim{24, 20, 40, 255};

// Draws the glyph's coverage with its pen at (penX, baseline), clipped to the cell.
void drawGlyph(RgbaImage& page, const RasterGlyph& g, int penX, int baseline, int cellX, int cellY,
               int cellW, int cellH, Rgba colour) {
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const int px = penX + g.left + x, py = baseline - g.top + y;
            if (px < cellX || py < cellY || px >= cellX + cellW || py >= cellY + cellH) continue;
            page.blend(px, py, colour, g.coverage[std::size_t(y) * g.width + x] / 255.0f);
        }
    }
}

// The rim: the glyph's coverage spread one pixel in every direction, drawn under it.
void drawRimmedGlyph(RgbaImage& page, const RasterGlyph& g, int penX, int baseline, int cellX,
                     int cellY, int cell) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                drawGlyph(page, g, penX + dx, baseline + dy, cellX, cellY, cell, cell, kRim);
    drawGlyph(page, g, penX, baseline, cellX, cellY, cell, cell, kWhite);
}

void produceBitmapFont(SampleRoot& root) {
    constexpr int kCell = 16, kPerColumn = 32;
    GlyphRasterizer raster(latinThenJapaneseFaces(true), 13);
    Rfnt1Spec spec;
    spec.cellWidth = spec.cellHeight = kCell;
    spec.glyphsPerColumn = kPerColumn;
    std::vector<RasterGlyph> glyphs;
    for (char16_t c : bitmapFontCharacters()) {
        RasterGlyph g;
        if (!raster.render(c, g)) continue;
        spec.characters.push_back(c);
        spec.advances.push_back(std::uint16_t(std::min(kCell, g.advance + 1)));
        glyphs.push_back(std::move(g));
    }
    const int columns = int((glyphs.size() + kPerColumn - 1) / kPerColumn);
    RgbaImage page(columns * kCell, kPerColumn * kCell);
    const int baseline = 1 + raster.ascender();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int cellX = int(i / kPerColumn) * kCell, cellY = int(i % kPerColumn) * kCell;
        drawRimmedGlyph(page, glyphs[i], cellX + 1, cellY + baseline - 1, cellX, cellY, kCell);
    }
    root.add("/spec_win/font/higago_b.fnt", writeRfnt1(spec));
    root.add(
        "/spec_win/font/higago_b.rtex",
        writeRtexRgba8888(std::uint16_t(page.width()), std::uint16_t(page.height()), page.bytes()));
}

// Every glyph is a cell of its advance by the line height, so texts need no per-glyph offsets.
// Lines follow each other 16 of the screens' units apart (48 pixels, the font being shown at a
// third of its size), the pitch of the screens' rows: a text's second line stands on the row
// below its first, as the quest result's labels beside their amounts do.
void produceMessageFont(SampleRoot& root) {
    constexpr int kPixelSize = 33, kPage = 1024, kGap = 1, kLinePitch = 48;
    GlyphRasterizer raster(latinThenJapaneseFaces(false), kPixelSize);
    const int lineHeight = raster.lineHeight(), ascender = raster.ascender();
    Rfnt2Spec spec;
    spec.charWidth = kPixelSize;
    spec.charHeight = std::max(kLinePitch, lineHeight);
    std::vector<RgbaImage> pages;
    int x = kPage, y = 0;
    for (char16_t c : messageFontCharacters()) {
        RasterGlyph g;
        if (!raster.render(c, g)) continue;
        const int w = std::max(1, g.advance);
        if (x + w > kPage) {
            x = 0;
            y += lineHeight + kGap;
        }
        if (pages.empty() || y + lineHeight > kPage) {
            pages.emplace_back(kPage, kPage);
            y = 0;
        }
        drawGlyph(pages.back(), g, x, y + ascender, x, y, w, lineHeight, kWhite);
        spec.glyphs.push_back({c, std::int32_t(pages.size() - 1), x, y, w, lineHeight, w, 0, 0});
        x += w + kGap;
    }
    for (const RgbaImage& page : pages)
        spec.pages.push_back(writeRtexRgba4444(kPage, kPage, page.bytes()));
    root.add("/spec_win/font/message.font.memfs", writeRfnt2(spec));
}

}  // namespace font_producer

void produceFonts(SampleRoot& root) {
    using namespace font_producer;
    produceBitmapFont(root);
    produceMessageFont(root);
}
