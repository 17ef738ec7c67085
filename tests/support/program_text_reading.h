// Reading a shipped program's window as a player reads it: boxes of the 1280 x 720 window, the
// pixels that change between two pictures, and the text that stands out from its ground by the
// WCAG contrast ratio.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "support/program_driver.h"

namespace program_text_reading {

// A box of the window, in its pixels: [x0, x1) x [y0, y1).
struct Box {
    int x0, x1, y0, y1;
};

// How many pixels of the box differ clearly between two pictures; -1 when a picture is smaller.
inline int changed(const ProgramPicture& a, const ProgramPicture& b, Box box) {
    if (a.width < box.x1 || b.width < box.x1 || a.height < box.y1 || b.height < box.y1) return -1;
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const ProgramPicture::Rgb p = a.at(x, y), q = b.at(x, y);
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90 ? 1 : 0;
        }
    return count;
}

// WCAG relative luminance and contrast ratio.
inline double luminance(ProgramPicture::Rgb c) {
    const auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
inline double contrast(ProgramPicture::Rgb a, ProgramPicture::Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground a box's text lies on: the box's most common colour, in steps of 16 a channel. The
// box lies inside the picture.
inline ProgramPicture::Rgb groundOf(const ProgramPicture& p, Box b) {
    std::array<int, 4096> counts{};
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const ProgramPicture::Rgb c = p.at(x, y);
            ++counts[std::size_t(c.r / 16 << 8 | c.g / 16 << 4 | c.b / 16)];
        }
    const int key = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    return {std::uint8_t((key >> 8) * 16 + 8), std::uint8_t((key >> 4 & 15) * 16 + 8),
            std::uint8_t((key & 15) * 16 + 8)};
}

// Text a player reads in the box: the box's most common colour is the ground it lies on, and
// enough pixels (the strokes) stand out from it by a contrast ratio of 4.5 or more.
inline int readableTextPixels(const ProgramPicture& p, Box b) {
    if (p.width < b.x1 || p.height < b.y1) return 0;
    const ProgramPicture::Rgb ground = groundOf(p, b);
    int text = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) text += contrast(p.at(x, y), ground) >= 4.5 ? 1 : 0;
    return text;
}

// The window's columns the box's readable text spans: from the first column holding a pixel that
// stands out from the box's ground by 4.5 or more to the last; width 0 when none does.
struct TextColumns {
    int first = 0, last = -1;
    int width() const { return last - first + 1; }
};
inline TextColumns readableTextColumns(const ProgramPicture& p, Box b) {
    TextColumns columns;
    if (p.width < b.x1 || p.height < b.y1) return columns;
    const ProgramPicture::Rgb ground = groundOf(p, b);
    for (int x = b.x0; x < b.x1; ++x)
        for (int y = b.y0; y < b.y1; ++y)
            if (contrast(p.at(x, y), ground) >= 4.5) {
                if (columns.last < columns.first) columns.first = x;
                columns.last = x;
                break;
            }
    return columns;
}

}  // namespace program_text_reading
