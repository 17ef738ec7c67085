// A small blinking .rani for the drawing tests: an 8 x 8 canvas, frame 0 all blue and frame 1 all
// yellow, one part of the whole canvas drawn at (x, y) and doubled by the frames' scale.
// Animation 0 steps through both frames and loops.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/content/rani_writer.h"

inline RaniSpec blinkRani(std::int16_t x, std::int16_t y) {
    // Palette entries in the 16-bit layout: red bits 0-3, green 4-7, blue 8-11, alpha 12-15.
    constexpr std::uint16_t blue = 0xFF00, yellow = 0xF0FF;
    RaniSpec s;
    s.width = s.height = 8;
    s.partSlots = 2;
    s.images = {{120, 8, 8, std::vector<std::uint8_t>(64, 1)},
                {120, 8, 8, std::vector<std::uint8_t>(64, 2)}};
    std::vector<std::uint8_t> palette(512, 0);
    palette[2] = std::uint8_t(blue), palette[3] = std::uint8_t(blue >> 8);
    palette[4] = std::uint8_t(yellow), palette[5] = std::uint8_t(yellow >> 8);
    s.palettes = {palette};
    s.parts = {{0, 0, x, y, 8, 8}};
    s.frames = {{0, 2, 2, {0}}, {1, 2, 2, {0}}};
    s.animations = {{1, {0, 1}, -1}};
    return s;
}
