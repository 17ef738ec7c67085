// Colour-set tints of a 16-bit 4444 palette as the rani loaders keep it (red in bits 0-3, green
// 4-7, blue 8-11, alpha 12-15): kinds
// 1-2 add a colour over a partly desaturated palette, kinds 3-5 multiply it; any other kind
// leaves it alone. Alpha never changes. Pure; any thread.
#pragma once

#include <array>
#include <cstdint>

using LPalette4444 = std::array<std::uint16_t, 256>;

// The tint kind of animation flags (bits 8-11) and the palette index (low byte).
inline int tintKindOf(std::uint16_t flags) {
    return flags >> 8 & 0xF;
}
inline int tintIndexOf(std::uint16_t flags) {
    return flags & 0xFF;
}

void applyPaletteTint(LPalette4444& palette, int kind);
