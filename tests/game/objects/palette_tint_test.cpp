#include "game/objects/palette_tint.h"

#include <gtest/gtest.h>

namespace {

// An entry from its four nibbles.
constexpr std::uint16_t rgba(int r, int g, int b, int a) {
    return std::uint16_t(r | g << 4 | b << 8 | a << 12);
}

std::uint16_t tintOne(std::uint16_t colour, int kind) {
    LPalette4444 palette;
    palette.fill(colour);
    applyPaletteTint(palette, kind);
    return palette[17];
}

// Expected values worked by hand from r, g, b = nibble x 16 and l = luminance x (1 - d).
TEST(PaletteTint, KindsOnKnownColours) {
    const struct {
        std::uint16_t colour;
        int kind;
        std::uint16_t expected;
    } cases[] = {
        // Red 240: l = 0.299 x 240 x 0.6 = 43.06; r = 96 + 43.06 + 153 = 292, clamped to 255 -> 15;
        // g = b = 43 -> 2.
        {rgba(15, 0, 0, 15), 1, rgba(15, 2, 2, 15)},
        // Kind 2 adds blue: r = 96 + 43.06 = 139 -> 8; b = 43.06 + 102 = 145 -> 9.
        {rgba(15, 0, 0, 10), 2, rgba(8, 2, 9, 10)},
        // r 240, g 0, b 128: luminance 86.35. Kind 3: l = 64.76; r = (60 + 64.76) x 0.5 -> 3,
        // g = 64.76 x 0.5 -> 2, b = 32 + 64.76 -> 6.
        {rgba(15, 0, 8, 10), 3, rgba(3, 2, 6, 10)},
        // Kind 4: l = 77.72; r = (24 + 77.72) x 0.5 -> 3, g = 38.9 -> 2, b = (12.8 + 77.72) x 0.5
        // -> 2.
        {rgba(15, 0, 8, 10), 4, rgba(3, 2, 2, 10)},
        // Kind 5: l = 86.35; r = 103.6 -> 6, g = 69.1 -> 4, b = 43.2 -> 2.
        {rgba(15, 0, 8, 10), 5, rgba(6, 4, 2, 10)},
        // Other kinds leave the palette alone.
        {rgba(1, 2, 3, 4), 0, rgba(1, 2, 3, 4)},
        {rgba(1, 2, 3, 4), 6, rgba(1, 2, 3, 4)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tintOne(c.colour, c.kind), c.expected)
            << std::hex << c.colour << " kind " << c.kind;
}

TEST(PaletteTint, FlagsFields) {
    EXPECT_EQ(tintKindOf(0x4305), 3);
    EXPECT_EQ(tintIndexOf(0x4305), 5);
}

}  // namespace
