/*
 * Pins down the pixel format helpers with small worked cases: the bits and alpha of a format code,
 * the pitch and size that follow from them, the packing of colours into pixels and palette
 * entries, and the clipping of rectangles. The tests are independent of each other. Where one
 * touches pixels, it points an `RImageBuffer` at local memory and checks the bytes there.
 */
#include "engine/graphics/pixel_format.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RPixelFormat, BitsAndAlphaByClass) {
    struct Case {
        RPixelFormat code;
        std::uint32_t bits;
        bool alpha;
    };
    // Codes such as 45 and 0x1005 expect zero bits and no alpha. Equal sizes do not imply equal
    // alpha: 40 and 60 both take 8 bits, but only 60 has it.
    const Case cases[] = {
        {1, 32, true},       {21, 24, false},     {30, 16, false},    {13, 16, true},
        {40, 8, false},      {60, 8, true},       {61, 4, true},      {45, 0, false},
        {0x81002, 4, true},  {0x81014, 4, false}, {0x82002, 8, true}, {0x84014, 8, true},
        {0x14014, 4, false}, {0x12002, 2, true},  {0x1002, 8, true},  {0x2014, 4, false},
        {0x1005, 0, false},  {0x40001, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelFormatBits(c.code), c.bits) << std::hex << c.code;
        EXPECT_EQ(pixelFormatHasAlpha(c.code), c.alpha) << std::hex << c.code;
    }
}

TEST(RImageBuffer, SizeAndPitchFollowBitsPerPixel) {
    struct Case {
        RPixelFormat format;
        std::uint16_t width;
        std::int32_t pitch;
    };
    // The pitch rounds up to a whole byte and no further: 5 pixels of 4 bits are 20 bits, so 3
    // bytes, and 10 pixels of 24 bits stay at 30.
    const Case cases[] = {{1, 10, 40}, {21, 10, 30},    {13, 9, 18},
                          {40, 7, 7},  {0x81002, 5, 3}, {0x81002, 4, 2}};
    for (const Case& c : cases) {
        RImageBuffer image;
        EXPECT_EQ(imageBufferSize(image, c.format, c.width, 3), 3 * c.pitch);
        EXPECT_EQ(image.pitch, c.pitch);
        EXPECT_EQ(image.pixels, nullptr);
    }
    RImageBuffer none;
    EXPECT_EQ(imageBufferSize(none, 45, 10, 10), 0);
    // A DXT image smaller than one block still needs the whole block.
    EXPECT_EQ(imageDataSize(0x81002, 2, 2, 1), 8);
    EXPECT_EQ(imageDataSize(0x84002, 8, 8, 8), 64);
}

TEST(RImageBuffer, PitchHoldsWideImages) {
    // 8192 pixels of 32 bits need a pitch beyond 16 bits.
    RImageBuffer image;
    EXPECT_EQ(imageBufferSize(image, 1, 8192, 2), 2 * 32768);
    // One more than a signed 16-bit field can hold, and the pitch has to be signed for bottom-up
    // images.
    EXPECT_EQ(image.pitch, 32768);
}

TEST(RImageBuffer, NegativePitchAddressesRowsBottomUp) {
    std::uint8_t memory[12] = {};
    // `pixels` stays at the lowest address even with a negative pitch, so row 0 starts (3 - 1) * 4
    // = 8 bytes in.
    RImageBuffer image{memory, 40, 4, 3, 8, -4};
    EXPECT_EQ(image.row(0), memory + 8);
    EXPECT_EQ(image.row(2), memory);
}

TEST(setImagePixel, PacksEveryLayout) {
    const std::uint32_t colour = 0x80402010;  // R 0x10, G 0x20, B 0x40, A 0x80
    struct Case {
        RPixelFormat format;
        std::vector<std::uint8_t> bytes;
    };
    // Bytes are in memory order, 16-bit words low byte first: format 13 packs the nibbles into
    // 0x1248, giving 0x48, 0x12. Format 40 takes the red byte as it is, not a weighted grey.
    const std::vector<Case> cases = {
        {1, {0x40, 0x20, 0x10, 0x80}},
        {2, {0x10, 0x20, 0x40, 0x80}},
        {3, {0x80, 0x10, 0x20, 0x40}},
        {4, {0x80, 0x40, 0x20, 0x10}},
        {10, {0x21, 0x84}},
        {11, {0x24, 0x81}},
        {12, {0x18, 0x42}},
        {13, {0x48, 0x12}},
        {20, {0x10, 0x20, 0x40}},
        {21, {0x40, 0x20, 0x10}},
        {30, {0x02, 0x41}},
        {31, {0x08, 0x11}},
        {40, {0x10}},
        {50, {0x10, 0x80}},
        {51, {0x80, 0x10}},
        {52, {0x18}},
        {53, {0x81}},
        {60, {0x80}},
        {100, {0x10}},
        {121, {0x10}},
    };
    for (const Case& c : cases) {
        // Writing the second pixel over a 0xEE fill tests the offset as well as the packing: a
        // write at pixel 0 would change `memory[0]`.
        std::vector<std::uint8_t> memory(16, 0xEE);
        RImageBuffer image;
        imageBufferSize(image, c.format, 2, 1);
        image.pixels = memory.data();
        setImagePixel(image, 1, 0, colour);
        std::vector<std::uint8_t> got(memory.begin() + c.bytes.size(),
                                      memory.begin() + 2 * c.bytes.size());
        EXPECT_EQ(got, c.bytes) << "format " << c.format;
        EXPECT_EQ(memory[0], 0xEE) << "format " << c.format;
    }
}

TEST(writePaletteEntry, PacksLikeAPixelAtTheEntryOffset) {
    std::uint8_t palette[12] = {};
    writePaletteEntry(palette, 2, 1, 2, 3, 4, 2);
    EXPECT_EQ(palette[8], 1);
    EXPECT_EQ(palette[11], 4);
    std::uint8_t packed[6] = {};
    // Entry 1 starts at byte 2. Red goes to the top nibble and alpha to the lowest, making 0xF00F,
    // stored low byte first.
    writePaletteEntry(packed, 1, 0xF0, 0, 0, 0xF0, 13);
    EXPECT_EQ(packed[2], 0x0F);
    EXPECT_EQ(packed[3], 0xF0);
}

TEST(intersectRect, OverlapOrAllZeros) {
    RRect out{1, 2, 3, 4};
    // Right and bottom edges are exclusive, so rectangles that only touch at x 8 do not overlap,
    // and the old contents of `out` must be cleared.
    EXPECT_FALSE(intersectRect(out, {0, 0, 8, 8}, {8, 0, 16, 8}));
    EXPECT_EQ(out, RRect{});
    EXPECT_TRUE(intersectRect(out, {0, 0, 8, 8}, {4, -2, 16, 6}));
    EXPECT_EQ(out, (RRect{4, 0, 8, 6}));
}

TEST(fillImageRect, NormalisesNegativeSizesAndClips) {
    std::uint8_t memory[16] = {};
    RImageBuffer image{memory, 40, 4, 4, 8, 4};
    // A negative size extends back from the given corner, which is itself left out: 3 - 2 = 1, so
    // columns 1 and 2.
    fillImageRect(image, 3, 3, -2, -2, 0xFF);  // covers x 1-2, y 1-2
    fillImageRect(image, 3, 0, 5, 1, 0x07);    // clipped to x 3
    fillImageRect(image, 9, 9, 2, 2, 0x55);    // outside: nothing
    const std::uint8_t expected[16] = {0, 0, 0, 7, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(memory[i], expected[i]) << i;
}

TEST(NextTextureSize, PowersOfTwoFromEight) {
    // Exact powers stay as they are, and results are held between 8 and 8192, so for 10000 the
    // result is smaller than the size asked for.
    const int cases[][2] = {{-5, 8}, {-3, 8},    {0, 8},       {8, 8},
                            {9, 16}, {100, 128}, {8192, 8192}, {10000, 8192}};
    for (auto& c : cases) EXPECT_EQ(nextTextureSize(c[0]), c[1]) << c[0];
}
