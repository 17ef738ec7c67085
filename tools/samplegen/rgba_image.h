// An RGBA picture the producers draw into (8 bits a channel, straight alpha, rows top first),
// with shapes given as signed distance functions: negative inside, in px. Edges are
// anti-aliased over one pixel unless a shape asks for hard edges (for palette pictures).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Distance from the point to the shape's edge, px; negative inside.
using Shape = std::function<float(float x, float y)>;

struct ShapeBounds {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A word drawn into a picture, kept with it so that a reader can tell whether it reads: each
// pixel its glyphs cover at least half of (in the picture's pixels) with the colour that lay
// there before the word, its rim included, was drawn; on clear pixels, where the word brings its
// own ground, the rim's colour.
struct WordStroke {
    int x = 0, y = 0;
    Rgba plate;
};
struct DrawnWord {
    std::u32string text;
    std::vector<WordStroke> strokes;
    // Which of its file's pictures the word is drawn in (a cut-out animation holds several).
    int image = 0;
};

class RgbaImage {
public:
    RgbaImage(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba colour);
    // Puts colour over the pixel with that coverage (0-1).
    void blend(int x, int y, Rgba colour, float coverage);
    // Fills the shape inside the bounds; grow widens it (for outlines drawn under the fill).
    void fill(const Shape& shape, ShapeBounds bounds, Rgba colour, float grow = 0.0f,
              bool hardEdges = false);
    // The shape in colour, ringed by an outline of the given width (px).
    void fillOutlined(const Shape& shape, ShapeBounds bounds, Rgba colour, Rgba outline,
                      float outlineWidth, bool hardEdges = false);
    void fillRect(int x, int y, int width, int height, Rgba colour);
    // Copies a part of another image (no blending), with the strokes of its words there.
    void copy(const RgbaImage& from, int fromX, int fromY, int width, int height, int toX, int toY);
    const std::vector<std::uint8_t>& bytes() const { return pixels_; }

    void addWord(DrawnWord word) { words_.push_back(std::move(word)); }
    // The words drawn into the picture, in the order they were drawn.
    const std::vector<DrawnWord>& words() const { return words_; }

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::vector<DrawnWord> words_;
};

// Shapes.
Shape circleShape(float cx, float cy, float radius);
Shape ellipseShape(float cx, float cy, float rx, float ry);
// A segment from (x0, y0) to (x1, y1) thickened by radius: limbs, blades.
Shape capsuleShape(float x0, float y0, float x1, float y1, float radius);
Shape roundRectShape(float left, float top, float right, float bottom, float cornerRadius);
ShapeBounds boundsAround(float cx, float cy, float reach);

Rgba mix(Rgba a, Rgba b, float t);

// A box of pixels, both corners inside it; empty until a pixel is added.
struct PixelBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    // Grows the box to hold the pixel, or the other box.
    void add(int x, int y);
    void add(const PixelBox& other);
};
// The box of the picture's pixels that are not clear (alpha above 0).
PixelBox drawnBox(const RgbaImage& image);

// Palette indices of a picture drawn with exactly the palette's colours (entry 0 clear; any
// other colour becomes 0 too).
std::vector<std::uint8_t> paletteIndices(const RgbaImage& image, const std::vector<Rgba>& palette);
