/*
 * Renders characters to 8-bit coverage bitmaps with FreeType, taking each from the first face in
 * an ordered list that can supply it. The constructor opens the faces at one pixel size; render,
 * ascender and lineHeight then walk that same list. latinThenJapaneseFaces builds the paths for
 * it, and their order decides which face wins.
 */
#include "tools/samplegen/glyph_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <filesystem>

struct GlyphRasterizer::Faces {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
};

GlyphRasterizer::GlyphRasterizer(const std::vector<std::string>& facePaths, int pixelSize)
    : faces_(std::make_unique<Faces>()) {
    // On failure the face list stays empty: usable and render return false and both metrics return
    // 0.
    if (FT_Init_FreeType(&faces_->library) != 0) return;
    for (const std::string& path : facePaths) {
        FT_Face face = nullptr;
        if (FT_New_Face(faces_->library, path.c_str(), 0, &face) != 0) continue;
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
            // Not in the list yet, so the destructor would not release it.
            FT_Done_Face(face);
            continue;
        }
        faces_->faces.push_back(face);
    }
}

GlyphRasterizer::~GlyphRasterizer() {
    // Faces go before the library, because FT_Done_FreeType frees the faces it still owns.
    for (FT_Face face : faces_->faces) FT_Done_Face(face);
    if (faces_->library) FT_Done_FreeType(faces_->library);
}

bool GlyphRasterizer::usable() const {
    return !faces_->faces.empty();
}

bool GlyphRasterizer::render(char32_t character, RasterGlyph& out) {
    for (FT_Face face : faces_->faces) {
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
        // Index 0 means the face lacks the character, so the next one is tried.
        if (index == 0) continue;
        const bool embolden = fallbackEmbolden_ > 0 && face != faces_->faces.front();
        if (!embolden && FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            continue;
        // FreeType's 26.6 fixed point: half a pixel becomes 32.
        const FT_Pos strength = FT_Pos(fallbackEmbolden_ * 64.0f);
        if (embolden &&
            (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0 ||
             face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
             FT_Outline_EmboldenXY(&face->glyph->outline, strength, strength / 2) != 0 ||
             FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        // Emboldening the outline leaves the slot's advance alone, so it is widened here.
        if (embolden) slot->advance.x += strength;
        const FT_Bitmap& bitmap = slot->bitmap;
        out.advance = int((slot->advance.x + 32) >> 6);
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.width = int(bitmap.width);
        out.height = int(bitmap.rows);
        out.coverage.assign(std::size_t(out.width) * out.height, 0);
        // Copied by pitch, since FreeType's rows may be padded beyond the width.
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[std::size_t(y) * out.width + x] =
                    bitmap.buffer[std::ptrdiff_t(y) * bitmap.pitch + x];
        return true;
    }
    return false;
}

int GlyphRasterizer::ascender() const {
    int ascender = 0;
    // Rounds up: 30.25 px is 1936, and (1936 + 63) >> 6 gives 31.
    for (FT_Face face : faces_->faces)
        ascender = std::max(ascender, int((face->size->metrics.ascender + 63) >> 6));
    return ascender;
}

int GlyphRasterizer::lineHeight() const {
    int height = 0;
    for (FT_Face face : faces_->faces) {
        // The descender is negative below the baseline, so subtracting it adds its depth.
        const FT_Size_Metrics& m = face->size->metrics;
        height = std::max(height, int((m.ascender - m.descender + 63) >> 6));
    }
    return height;
}

std::vector<std::string> latinThenJapaneseFaces(bool bold) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    std::vector<std::string> faces = {dejavu + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")};
    for (const char* japanese : {"/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
                                 "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"}) {
        if (std::filesystem::exists(japanese)) {
            faces.push_back(japanese);
            break;
        }
    }
    return faces;
}
