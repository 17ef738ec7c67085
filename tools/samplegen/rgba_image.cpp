/*
 * Draws shapes and pictures into a straight-alpha byte buffer and reads them back. After
 * construction, pixel writes end in set, which drops coordinates outside the picture, so drawing
 * may run over its edges. A shape is a distance function: fill samples it at pixel centres and
 * turns the distance into coverage for blend, or into a yes or no for hard edges. Pictures filled
 * with hard edges keep exact colours, which paletteIndices relies on to match them against a
 * palette.
 */
#include "tools/samplegen/rgba_image.h"

#include <algorithm>
#include <cmath>

RgbaImage::RgbaImage(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * height * 4) {
    for (std::size_t p = 0; p < pixels_.size(); p += 4) {
        pixels_[p] = fill.r;
        pixels_[p + 1] = fill.g;
        pixels_[p + 2] = fill.b;
        pixels_[p + 3] = fill.a;
    }
}

Rgba RgbaImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // The cast to size_t comes first so that the offset is computed in that type and not in int.
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Source-over with straight alpha, rounded to the nearest byte.
void RgbaImage::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    const Rgba d = at(x, y);
    const float sa = c.a / 255.0f * std::min(coverage, 1.0f), da = d.a / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    // Both layers are clear here, and the division by oa below would be by zero.
    if (oa <= 0.0f) return;
    auto channel = [&](std::uint8_t s, std::uint8_t t) {
        // Dividing by the result's alpha keeps the colour straight: an opaque colour at coverage
        // 0.5 over a clear pixel keeps its own r, g and b and gets alpha 128, with no darkening
        // towards the clear pixel's black.
        return std::uint8_t(std::lround((s * sa + t * da * (1.0f - sa)) / oa));
    };
    set(x, y,
        {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b),
         std::uint8_t(std::lround(oa * 255.0f))});
}

void RgbaImage::fill(const Shape& shape, ShapeBounds b, Rgba colour, float grow, bool hard) {
    // One pixel beyond the grown bounds leaves room for the soft edge. The shape is not sampled
    // outside this box, so bounds that are too tight cut it off.
    const int x0 = std::max(0, int(std::floor(b.left - grow - 1)));
    const int y0 = std::max(0, int(std::floor(b.top - grow - 1)));
    const int x1 = std::min(width_, int(std::ceil(b.right + grow + 1)));
    const int y1 = std::min(height_, int(std::ceil(b.bottom + grow + 1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = shape(x + 0.5f, y + 0.5f) - grow;
            if (hard) {
                if (d <= 0.0f) set(x, y, colour);
            } else {
                // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel
                // outside; a centre right on the edge gets 0.5.
                blend(x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
        }
    }
}

void RgbaImage::fillOutlined(const Shape& shape, ShapeBounds bounds, Rgba colour, Rgba outline,
                             float outlineWidth, bool hard) {
    // The outline is the whole grown shape, not a ring, so it must go first; a translucent
    // soft-edged fill lets it show through.
    fill(shape, bounds, outline, outlineWidth, hard);
    fill(shape, bounds, colour, 0.0f, hard);
}

void RgbaImage::fillRect(int x, int y, int w, int h, Rgba colour) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) set(xx, yy, colour);
}

void RgbaImage::copy(const RgbaImage& from, int fx, int fy, int w, int h, int tx, int ty) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set(tx + x, ty + y, from.at(fx + x, fy + y));
    // A stroke is kept only if it lies in the copied part and lands inside this picture, shifted
    // like its pixel: copying from (10, 20) to (0, 5) moves a stroke at (12, 21) to (2, 6). A word
    // left with no strokes is dropped.
    for (const DrawnWord& word : from.words()) {
        DrawnWord copied{word.text, {}};
        for (const WordStroke& s : word.strokes)
            if (s.x >= fx && s.x < fx + w && s.y >= fy && s.y < fy + h && tx + s.x - fx >= 0 &&
                tx + s.x - fx < width_ && ty + s.y - fy >= 0 && ty + s.y - fy < height_)
                copied.strokes.push_back({tx + s.x - fx, ty + s.y - fy, s.plate});
        if (!copied.strokes.empty()) addWord(std::move(copied));
    }
}

Shape circleShape(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// Distance scaled by the smaller radius: close enough near the edge for drawing.
Shape ellipseShape(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (k - 1.0f) * std::min(rx, ry);
    };
}

Shape capsuleShape(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float len2 = dx * dx + dy * dy;
        // t is the nearest point's place along the segment; the clamp below gives the round ends.
        // A segment of no length takes t = 0 and becomes a circle.
        float t = len2 > 0.0f ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - r;
    };
}

Shape roundRectShape(float left, float top, float right, float bottom, float r) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    // Half extents of the inner box that the radius is added back to. For 0 to 10 with r = 2, hx
    // is 3; at x = 10, level with the middle, qx is 2 and the distance 2 - 2 = 0, on the edge.
    const float hx = (right - left) / 2 - r, hy = (bottom - top) / 2 - r;
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

ShapeBounds boundsAround(float cx, float cy, float reach) {
    return {cx - reach, cy - reach, cx + reach, cy + reach};
}

// Alpha is mixed like the colours. Keep t within 0-1 so the result fits a byte: 200 to 100 at t =
// 0.25 gives 175.
Rgba mix(Rgba a, Rgba b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return std::uint8_t(std::lround(x + (y - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void PixelBox::add(int x, int y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y);
    x1 = std::max(x1, x), y1 = std::max(y1, y);
}

void PixelBox::add(const PixelBox& other) {
    // An empty box's corners are sentinels; adding them would stretch x1 and y1 to 1 << 30.
    if (other.empty()) return;
    add(other.x0, other.y0);
    add(other.x1, other.y1);
}

PixelBox drawnBox(const RgbaImage& image) {
    PixelBox box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y).a != 0) box.add(x, y);
    return box;
}

std::vector<std::uint8_t> paletteIndices(const RgbaImage& image, const std::vector<Rgba>& palette) {
    std::vector<std::uint8_t> out(std::size_t(image.width()) * image.height(), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba c = image.at(x, y);
            // The search runs on after a match, so of two equal entries the later index wins.
            for (std::size_t i = 1; i < palette.size(); ++i)
                if (c.a != 0 && c == palette[i])
                    out[std::size_t(y) * image.width() + x] = std::uint8_t(i);
        }
    }
    return out;
}
