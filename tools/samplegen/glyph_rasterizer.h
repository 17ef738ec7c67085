// Renders characters of Debian typefaces through FreeType: a Latin face first, a Japanese face
// for what the Latin one lacks. Coverage bitmaps only; the font producer lays them out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RasterGlyph {
    int advance = 0;        // px
    int left = 0, top = 0;  // bitmap corner from the pen position on the baseline, y up
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // width x height, 0-255
};

class GlyphRasterizer {
public:
    // Faces by file path; a face that cannot be opened is skipped. pixelSize is the em size.
    GlyphRasterizer(const std::vector<std::string>& facePaths, int pixelSize);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    bool usable() const;
    // Widens the strokes of the faces after the first by px across (their advance with them) and
    // half as much down, so that a glyph keeps about its height (0 leaves them as drawn). The
    // Japanese face has no bold cut, and beside a bold Latin face its thin strokes, a pixel or
    // less at the small sizes, blend into their ground.
    void emboldenFallbackFaces(float px) { fallbackEmbolden_ = px; }
    // False when no face has the character.
    bool render(char32_t character, RasterGlyph& out);
    int ascender() const;    // px above the baseline, the largest of the faces
    int lineHeight() const;  // px, the largest of the faces

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
    float fallbackEmbolden_ = 0.0f;
};

// The typefaces of the sample fonts (Debian fonts-dejavu-core, fonts-vlgothic, with
// fonts-ipafont-gothic as a stand-in for the Japanese one).
std::vector<std::string> latinThenJapaneseFaces(bool bold);
