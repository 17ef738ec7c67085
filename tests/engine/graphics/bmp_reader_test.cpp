// Palette BMP files as image tools write them: newer info headers and run-length rows padded past
// the row end.
#include <gtest/gtest.h>

#include "engine/graphics/bmp_reader.h"
#include "image_fixtures.h"
#include "tools/content/bmp_writer.h"

using fixtures::Bytes;

namespace {

// A picture whose indices differ from pixel to pixel and row to row, with runs of equal indices.
BmpPaletteImage testPicture(std::int32_t width, std::int32_t height, std::uint16_t bitCount) {
    BmpPaletteImage image;
    image.width = width;
    image.height = height;
    image.bitCount = bitCount;
    int colours = bitCount == 4 ? 16 : 256;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            image.indices.push_back(std::uint8_t((x / 3 + 5 * y + (x == width - 1)) % colours));
    for (int i = 0; i < colours; ++i)
        image.palette.insert(image.palette.end(), {std::uint8_t(16 * i), std::uint8_t(7 * i),
                                                   std::uint8_t(255 - i), 0x77});
    image.coloursUsed = std::uint32_t(colours);
    return image;
}

// The 4444 value the reader gives for index i of testPicture's palette (entry 0 transparent).
std::uint16_t expectedColour(std::uint8_t i) {
    std::uint8_t blue = std::uint8_t(16 * i), green = std::uint8_t(7 * i),
                 red = std::uint8_t(255 - i);
    std::uint8_t alpha = i == 0 ? 0 : 255;
    return std::uint16_t(red >> 4 << 12 | green >> 4 << 8 | blue >> 4 << 4 | alpha >> 4);
}

// Every pixel of the decoded picture, top row first; empty when open or decode fails.
std::vector<std::uint16_t> decodedPixels(const Bytes& file) {
    RRef<RBmpReader> reader = makeRef<RBmpReader>();
    if (!reader->open(fixtures::toBlock(file)) || !reader->decode(0)) return {};
    RImageBuffer image;
    reader->getImage(image);
    std::vector<std::uint16_t> pixels;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            pixels.push_back(std::uint16_t(image.row(y)[2 * x] | image.row(y)[2 * x + 1] << 8));
    return pixels;
}

std::vector<std::uint16_t> expectedPixels(const BmpPaletteImage& image) {
    std::vector<std::uint16_t> pixels;
    for (std::uint8_t index : image.indices) pixels.push_back(expectedColour(index));
    return pixels;
}

}  // namespace

// A reader that took the palette at byte 54 whatever the header size gave wrong colours for
// files with the 108 and 124-byte headers most tools write.
TEST(RBmpReader, PaletteFollowsTheInfoHeaderTheFileHas) {
    for (std::uint16_t bitCount : {4, 8}) {
        BmpPaletteImage picture = testPicture(7, 3, bitCount);
        for (std::uint32_t headerBytes : {40u, 108u, 124u}) {
            std::vector<std::uint16_t> pixels =
                decodedPixels(writeBmp(picture, {headerBytes, false}));
            EXPECT_EQ(pixels, expectedPixels(picture))
                << bitCount << " bits, header " << headerBytes;
        }
    }
}

// Encoders pad each row's runs to an even pixel count, inside the row's last run or as a run of
// its own that starts at the row end; the padding must not spill into the next row, neither
// before an end of line nor before the end of the picture.
TEST(RBmpReader, PaddedRunLengthRowsMatchTheirPlainTwins) {
    for (std::uint16_t bitCount : {4, 8})
        for (std::int32_t width : {1, 3, 5, 9}) {
            BmpPaletteImage picture = testPicture(width, 4, bitCount);
            for (std::uint32_t headerBytes : {40u, 124u}) {
                std::vector<std::uint16_t> plain =
                    decodedPixels(writeBmp(picture, {headerBytes, false}));
                ASSERT_EQ(plain, expectedPixels(picture));
                for (bool ownRun : {false, true}) {
                    std::vector<std::uint16_t> runs =
                        decodedPixels(writeBmp(picture, {headerBytes, true, ownRun}));
                    EXPECT_EQ(runs, plain) << bitCount << " bits, width " << width
                                           << (ownRun ? ", pad run of its own" : "");
                }
            }
        }
}

// A run that passes the row end and is followed by more runs, not by an end of line, continues
// in the next row.
TEST(RBmpReader, RunsWithoutEndOfLineWrapIntoTheNextRow) {
    BmpPaletteImage picture = testPicture(2, 2, 8);
    // Bottom row first: three of index 1 pass the row end and a run of 3 follows directly.
    Bytes stream = {3, 1, 1, 3, 0, 1};
    Bytes file = fixtures::bmp(2, 2, 8, 1, picture.palette, stream, picture.coloursUsed);
    picture.indices = {1, 3, 1, 1};
    EXPECT_EQ(decodedPixels(file), expectedPixels(picture));
}

TEST(RBmpReader, RefusesInfoHeaderSizesThatDoNotFit) {
    Bytes file = writeBmp(testPicture(4, 2, 8), {124, false});
    ASSERT_FALSE(decodedPixels(file).empty());
    struct Case {
        std::uint32_t headerBytes;
        const char* why;
    };
    const Case cases[] = {{0, "no header"},
                          {12, "an older header without these fields"},
                          {39, "shorter than the fields read"},
                          {std::uint32_t(file.size()) - 13, "one byte past the file"},
                          {0xFFFFFFF0u, "wraps a 32-bit sum"}};
    for (const Case& c : cases) {
        Bytes damaged = file;
        fixtures::putLe32(damaged, 14, c.headerBytes);
        RRef<RBmpReader> reader = makeRef<RBmpReader>();
        EXPECT_FALSE(reader->open(fixtures::toBlock(damaged))) << c.why;
    }
    Bytes exact = file;  // a header that reaches the end of the file leaves no palette: all zero
    fixtures::putLe32(exact, 14, std::uint32_t(file.size()) - 14);
    EXPECT_EQ(decodedPixels(exact), std::vector<std::uint16_t>(8, 0));
}
