// A small .rani file for the loader tests: a 4 x 2 canvas of palette indices, two palettes,
// three images (the third beyond the leading part), frames with parts and two animations.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/content/rani_writer.h"

namespace rani_fixture {

inline std::vector<std::uint8_t> palette16(std::uint16_t base) {
    std::vector<std::uint8_t> out(512);
    for (int i = 0; i < 256; ++i) {
        const std::uint16_t v = std::uint16_t(base + i);
        out[2 * i] = std::uint8_t(v);
        out[2 * i + 1] = std::uint8_t(v >> 8);
    }
    return out;
}

inline RaniSpec spec() {
    RaniSpec s;
    s.width = 4;
    s.height = 2;
    s.format = 120;
    s.partSlots = 3;
    for (std::uint8_t image = 0; image < 3; ++image) {
        RaniImageSpec i{120, 4, 2, {}};
        for (std::uint8_t p = 0; p < 8; ++p) i.data.push_back(std::uint8_t(image * 16 + p));
        s.images.push_back(i);
    }
    s.leadingImages = 2;
    s.palettes = {palette16(0x1000), palette16(0x2000)};
    s.parts = {{0, 0, -2, -1, 2, 2}, {2, 0, 0, -1, 2, 2}, {1, 1, 5, 6, 3, 1}};
    s.frames = {{0, 0, 0, {0, 1}}, {1, 2, 3, {2}}, {2, 0, 0, {0}}, {0xFFFF, 0, 0, {}}};
    s.animations = {{1, {0, 1, 2}, -1}, {2, {}, -1}};
    for (std::uint16_t id = 100; id < 112; ++id) s.animations[1].frameIds.push_back(id);
    return s;
}

}  // namespace rani_fixture
