// The upper display as the menu screens' tests read it: its 400 x 240 pixels read back whole from
// the top left of the offscreen target they draw into, rows top first, and the contrast ratio by
// which a player tells two colours apart.
#pragma once

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

using Pixel = std::array<int, 3>;

struct Picture {
    static constexpr int kWidth = 400, kHeight = 240;
    std::vector<Pixel> pixels;
    const Pixel& at(int x, int y) const { return pixels[std::size_t(y) * kWidth + std::size_t(x)]; }
};

// Waits for the drawing into the bound target, targetHeight pixels tall, and reads the box of
// width x height pixels whose top left is (x, y) counted from the target's top left: rows top
// first.
inline std::vector<Pixel> readTargetBox(int x, int y, int width, int height, int targetHeight) {
    glFinish();
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, targetHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    std::vector<Pixel> pixels(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::uint8_t* c =
                &rgba[(std::size_t(height - 1 - row) * std::size_t(width) + std::size_t(column)) *
                      4];
            pixels[std::size_t(row) * std::size_t(width) + std::size_t(column)] = {c[0], c[1],
                                                                                   c[2]};
        }
    return pixels;
}

// The upper display, drawn at the top left of the bound target, targetHeight pixels tall.
inline Picture readUpperDisplay(int targetHeight) {
    return Picture{readTargetBox(0, 0, Picture::kWidth, Picture::kHeight, targetHeight)};
}

// One sRGB channel value's share of relative luminance, before its weight.
inline double channelLuminance(int c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// The ratio of the two colours' relative luminances, each raised by 0.05: 1 for one colour, 21
// for black on white.
inline double contrastRatio(const Pixel& a, const Pixel& b) {
    auto luminance = [](const Pixel& p) {
        return 0.2126 * channelLuminance(p[0]) + 0.7152 * channelLuminance(p[1]) +
               0.0722 * channelLuminance(p[2]);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
