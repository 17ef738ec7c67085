// One palette of 32-bit entries shared by every picture of an indexed file (pixel format 121):
// channels rounded to 4 bits (alpha 0 is entry 0), so that the blends of words and soft edges
// share entries; past 255 entries a colour takes the nearest entry. The colour levels are never
// multiples of 17, the levels of 4-bit character palettes, so that such a picture never looks like
// a character's colours to the played tests that find characters on the screen by them.
//
//   SharedPalette palette;
//   indices.push_back(palette.indexOf(image.at(x, y)));
//   spec.palettes.push_back(palette.bytes());
#pragma once

#include <cstdint>
#include <vector>

#include "tools/samplegen/rgba_image.h"

class SharedPalette {
public:
    static std::uint8_t level(std::uint8_t v) {
        const int l = (v >> 4) * 16 + 8;
        return std::uint8_t(l % 17 == 0 ? l + 1 : l);
    }
    // The colour as the palette stores it.
    static Rgba rounded(Rgba c) {
        if (c.a == 0) return {};
        return {level(c.r), level(c.g), level(c.b), std::uint8_t((c.a >> 4) * 17)};
    }
    std::uint8_t indexOf(Rgba c) {
        if (c.a == 0) return 0;
        const Rgba r = rounded(c);
        for (std::size_t i = 1; i < entries_.size(); ++i)
            if (entries_[i] == r) return std::uint8_t(i);
        if (entries_.size() < 256) {
            entries_.push_back(r);
            return std::uint8_t(entries_.size() - 1);
        }
        std::size_t best = 1;
        int bestDistance = 1 << 30;
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            const Rgba& e = entries_[i];
            const int d = (e.r - r.r) * (e.r - r.r) + (e.g - r.g) * (e.g - r.g) +
                          (e.b - r.b) * (e.b - r.b) + (e.a - r.a) * (e.a - r.a);
            if (d < bestDistance) best = i, bestDistance = d;
        }
        return std::uint8_t(best);
    }
    // The 256 entries, bytes red, green, blue, alpha; unused entries clear.
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out(256 * 4, 0);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Rgba& e = entries_[i];
            out[i * 4] = e.r, out[i * 4 + 1] = e.g, out[i * 4 + 2] = e.b, out[i * 4 + 3] = e.a;
        }
        return out;
    }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Rgba> entries_{Rgba{}};  // entry 0: clear
};
