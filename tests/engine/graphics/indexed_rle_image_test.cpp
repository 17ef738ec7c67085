/*
 * Decodes short hand-written byte streams into pixel buffers and compares them with colour tables
 * whose entries reveal the index that was read. Buffers start with a filler value, so a compared
 * pixel that the decoder missed shows as a mismatch. The 32-bit cases cover runs and truncated
 * input, the 16-bit case the order of tiled pixels.
 */
#include "engine/graphics/indexed_rle_image.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

template <class Pixel>
std::vector<Pixel> linearImage(int width, int height) {
    return std::vector<Pixel>(std::size_t(width) * height, Pixel(0xEEEE));
}

std::uint32_t table32[256];
std::uint16_t table16[256];

struct Tables {
    Tables() {
        for (int i = 0; i < 256; ++i) {
            // The bits above the index keep entry 0 from being 0, so looking up index 0 cannot
            // pass for a transparent pixel.
            table32[i] = 0xFF000000u | std::uint32_t(i);
            table16[i] = std::uint16_t(0xF000 | i);
        }
    }
} tables;

}  // namespace

TEST(decodeIndexedRleImage, RunsAndSinglePixelsInStreamOrder) {
    auto pixels = linearImage<std::uint32_t>(4, 2);
    RImageBuffer image{reinterpret_cast<std::uint8_t*>(pixels.data()), 1, 4, 2, 32, 16};
    // A zero byte opens a transparent run with a two-byte count, high byte first: 00 00 03 is
    // three pixels.
    const std::uint8_t stream[] = {0x00, 0x00, 0x03, 0x05, 0x07, 0x00, 0xFF, 0xFF};
    ASSERT_TRUE(decodeIndexedRleImage32(image, stream, table32));
    // Three transparent pixels, table[5], table[7], then a long run cut at the image's end.
    const std::vector<std::uint32_t> expected = {0, 0, 0, table32[5], table32[7], 0, 0, 0};
    EXPECT_EQ(pixels, expected);
}

TEST(decodeIndexedRleImage, DamagedStreamsFail) {
    auto pixels = linearImage<std::uint32_t>(4, 1);
    RImageBuffer image{reinterpret_cast<std::uint8_t*>(pixels.data()), 1, 4, 1, 32, 16};
    const std::uint8_t shortStream[] = {0x01, 0x02};
    // One pixel, then a run whose count lacks its second byte.
    const std::uint8_t cutCount[] = {0x01, 0x00, 0x00};
    EXPECT_FALSE(decodeIndexedRleImage32(image, shortStream, table32));
    EXPECT_FALSE(decodeIndexedRleImage32(image, cutCount, table32));
}

TEST(decodeIndexedRleImage, SixteenBitStreamIsInTiledOrder) {
    // An 8x8 image is one tile; stored pixel k lies at x from bits 0, 2, 4 and y (from the
    // bottom) from bits 1, 3, 5.
    std::vector<std::uint8_t> stream(64);
    // Values start at 1 because a 0 byte would open a run, so stored pixel k uses entry k + 1.
    std::iota(stream.begin(), stream.end(), 1);
    auto pixels = linearImage<std::uint16_t>(8, 8);
    RImageBuffer image{reinterpret_cast<std::uint8_t*>(pixels.data()), 13, 8, 8, 16, 16};
    ASSERT_TRUE(decodeIndexedRleImage16(image, stream, table16));
    for (int k = 0; k < 64; ++k) {
        // For k = 9, bits 0 and 3 are set, so x = 1 and up = 2: column 1 of row 5.
        int x = (k & 1) | (k >> 1 & 2) | (k >> 2 & 4);
        int up = (k >> 1 & 1) | (k >> 2 & 2) | (k >> 3 & 4);
        EXPECT_EQ(pixels[std::size_t(7 - up) * 8 + x], table16[k + 1]) << k;
    }
    // A tiled destination takes the stream as it comes.
    auto tiled = linearImage<std::uint16_t>(8, 8);
    RImageBuffer tiledImage{reinterpret_cast<std::uint8_t*>(tiled.data()), 0x20000D, 8, 8, 16, 16};
    ASSERT_TRUE(decodeIndexedRleImage16(tiledImage, stream, table16));
    EXPECT_EQ(tiled[9], table16[10]);
}
