/*
 * Checks convertImage from single pixels up to whole pictures: channel order and depth, grey
 * levels, clipping, flipped rows, blending, tiled and swizzled layouts, and DXT decoding. The
 * tests build a source image, convert it into a second buffer and compare raw bytes. Tiled and
 * swizzled results are held against referenceTiledOffset and referenceSwizzle, which work out
 * positions without calling the engine, so an error shared by both directions of a conversion
 * still shows. Those tests then convert the picture back and expect the source byte for byte.
 */
#include "engine/graphics/convert_image.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/util/byte_order.h"
#include "engine/graphics/image_swizzle.h"
#include "engine/graphics/pixel_converters.h"

namespace {

// `buffer.pixels` points into `memory`, so the two must stay together. Moving an Image keeps the
// heap block and the pointer valid; a copy would still point at the original's bytes.
struct Image {
    std::vector<std::uint8_t> memory;
    RImageBuffer buffer;
};

Image makeImage(RPixelFormat format, int width, int height, std::size_t extraRows = 0) {
    Image image;
    // This call also fills in the buffer description, so it has to come before `pitch` is read
    // below.
    std::int64_t size =
        imageBufferSize(image.buffer, format, std::uint16_t(width), std::uint16_t(height));
    // The 16 spare bytes let convertOne copy four input bytes even for a format with one-byte
    // pixels. Everything starts at zero, so whole `memory` vectors can be compared after a round
    // trip.
    image.memory.assign(std::size_t(size + extraRows * image.buffer.pitch + 16), 0);
    image.buffer.pixels = image.memory.data();
    return image;
}

// A linear format-2 picture whose pixel (x, y) is (x, y, x ^ y, 255 - x).
Image makePattern(RPixelFormat format, int width, int height) {
    Image image = makeImage(format, width, height);
    // The first channel goes in the lowest byte: pixel (3, 1) is 3, 1, 2, 252, passed as
    // 0xFC020103. Coordinates must stay below 256, or they would spill into the next channel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setImagePixel(image.buffer, x, y,
                          std::uint32_t(x) | std::uint32_t(y) << 8 | std::uint32_t(x ^ y) << 16 |
                              std::uint32_t(255 - x) << 24);
    return image;
}

// Converts one pixel given as bytes in memory order and returns just the bytes of the destination
// pixel. A refused conversion gives an empty vector, which matches no table entry and is what
// UnsupportedPairsFail looks for.
std::vector<std::uint8_t> convertOne(RPixelFormat from, std::vector<std::uint8_t> bytes,
                                     RPixelFormat to) {
    Image src = makeImage(from, 1, 1);
    std::copy(bytes.begin(), bytes.end(), src.memory.begin());
    Image dst = makeImage(to, 1, 1);
    if (!convertImage(dst.buffer, src.buffer, 1, 1)) return {};
    return {dst.memory.begin(), dst.memory.begin() + pixelFormatBits(to) / 8};
}

// Fits linear 32-bit formats only, because the step is fixed at 4 bytes. The first byte in memory
// ends up in the lowest bits of the result.
std::uint32_t readPixel(const Image& image, int x, int y) {
    const std::uint8_t* p = image.buffer.row(y) + 4 * x;
    return readLe32(p);
}

}  // namespace

TEST(convertImage, PixelConversionTable) {
    struct Case {
        RPixelFormat from;
        std::vector<std::uint8_t> in;
        RPixelFormat to;
        std::vector<std::uint8_t> out;
    };
    // Two-byte pixels are listed low byte first. For format 30, {0xFF, 0xFF, 0x08} becomes 31, 63
    // and 1 after dropping low bits, and 31 | 63 << 5 | 1 << 11 is 0x0FFF, stored as {0xFF, 0x0F}.
    // For format 10, the nibbles 1, 2, 4, 8 make 0x8421, stored as {0x21, 0x84}.
    const std::vector<Case> cases = {
        {1, {1, 2, 3, 4}, 2, {3, 2, 1, 4}},  // byte order swap
        {1, {1, 2, 3, 4}, 4, {4, 1, 2, 3}},
        {3, {4, 3, 2, 1}, 1, {1, 2, 3, 4}},
        {2, {255, 255, 255, 9}, 40, {255}},  // white
        {2, {255, 0, 0, 9}, 40, {76}},       // pure red
        {2, {37, 37, 37, 9}, 40, {36}},      // single-precision sum falls below 37
        {2, {38, 38, 38, 9}, 40, {38}},
        {2, {255, 0, 0, 0x80}, 50, {76, 0x80}},
        {2, {0xF0, 0xF0, 0xF0, 0x30}, 52, {0xF3}},
        {2, {0xF0, 0xF0, 0xF0, 0x30}, 53, {0x3F}},
        {2, {0x10, 0x20, 0x40, 0x80}, 60, {0x80}},
        {2, {0x10, 0x20, 0x40, 0x80}, 10, {0x21, 0x84}},  // 8 to 4 bits keeps the high nibble
        {2, {0xFF, 0xFF, 0x08, 0}, 30, {0xFF, 0x0F}},     // 565 keeps the high bits
        {20, {0x10, 0x20, 0x40}, 13, {0x4F, 0x12}},       // missing alpha becomes 0xF
        {21, {1, 2, 3}, 1, {1, 2, 3, 255}},
        {13, {0x4F, 0x12}, 1, {0x44, 0x22, 0x11, 0xFF}},  // nibbles replicated (n x 17)
        {13, {0x4F, 0x12}, 4, {0xFF, 0x44, 0x22, 0x10}},  // except R of layout 4: n << 4
        {13, {0x4F, 0x12}, 10, {0x21, 0xF4}},             // nibbles permuted
        {10, {0x21, 0x84}, 11, {0x24, 0x81}},
        {30, {0x02, 0x41}, 31, {0x08, 0x11}},  // R and B fields swap
        {40, {77}, 2, {77, 77, 77, 255}},
        {40, {77}, 21, {77, 77, 77}},
        {50, {77, 9}, 1, {77, 77, 77, 9}},
        {51, {9, 77}, 50, {77, 9}},
        {52, {0x5A}, 2, {0x50, 0x50, 0x50, 0xA0}},  // 4-bit nibbles become n << 4
        {53, {0x5A}, 50, {0xA0, 0x50}},
        {50, {0x5A, 0xC3}, 53, {0xC5}},
        {60, {0x80}, 1, {255, 255, 255, 0x80}},  // alpha alone is white
        {60, {0x80}, 20, {0x80, 0x80, 0x80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertOne(c.from, c.in, c.to), c.out) << c.from << " -> " << c.to;
}

TEST(convertImage, GreysThatTheLuminanceSumLowersByOne) {
    // Equal channels should give the same grey back, but for these 13 values the sum lands just
    // under the whole number and loses one when cut to an integer. A change to the weights, the
    // precision or the order of the additions can alter this set.
    const int lowered[] = {37, 61, 74, 93, 111, 122, 148, 186, 215, 222, 233, 244, 253};
    for (int grey = 0; grey < 256; ++grey) {
        bool isLowered =
            std::find(std::begin(lowered), std::end(lowered), grey) != std::end(lowered);
        auto g = std::uint8_t(grey);
        // The braces make a vector holding one byte; parentheses would make one of that many zero
        // bytes.
        EXPECT_EQ(convertOne(2, {g, g, g, 0}, 40),
                  std::vector<std::uint8_t>{std::uint8_t(isLowered ? grey - 1 : grey)})
            << grey;
    }
}

TEST(convertImage, UnsupportedPairsFail) {
    const std::pair<RPixelFormat, RPixelFormat> pairs[] = {
        {10, 1}, {30, 1}, {40, 10}, {100, 1}, {1, 100}, {60, 40}, {0x14014, 1}, {2, 0x81002}};
    for (auto [from, to] : pairs) {
        // The low 12 bits are the pixel id, and selectPixelConverter takes the destination first.
        // In {2, 0x81002} both ids are 2, which does have a converter entry, so only the bits
        // under 0xFF000 rule the pair out.
        EXPECT_FALSE(selectPixelConverter(to & 0xFFF, from & 0xFFF) && (from & 0xFF000) == 0 &&
                     (to & 0xFF000) == 0)
            << from << " -> " << to;
        EXPECT_TRUE(convertOne(from, {0, 0, 0, 0}, to).empty()) << from << " -> " << to;
    }
    // An optional that holds a null converter means a plain copy, which differs from an empty
    // optional, meaning the pair is unsupported.
    EXPECT_EQ(selectPixelConverter(2, 2), std::optional<RRowConverter>(nullptr));
}

TEST(convertImage, ClipsToTheSmallestSizeAndReportsIt) {
    Image src = makePattern(2, 100, 50);
    Image dst = makeImage(1, 64, 64);
    RConvertOptions options;
    // Each side is limited separately: the width is the least of 1000, 100 and 64, the height the
    // least of 1000, 50 and 64.
    ASSERT_TRUE(convertImage(dst.buffer, src.buffer, 1000, 1000, &options));
    EXPECT_EQ(options.clippedWidth, 64);
    EXPECT_EQ(options.clippedHeight, 50);
    std::uint32_t s = readPixel(src, 63, 49);
    // Going from format 2 to format 1 swaps bytes 0 and 2. Pixel (63, 49) reads 0xC00E313F in the
    // source and must read 0xC03F310E here.
    EXPECT_EQ(readPixel(dst, 63, 49), (s & 0xFF00FF00u) | (s & 0xFF) << 16 | (s >> 16 & 0xFF));
    // Row 50 is the first below the clipped area and must keep its zeros.
    EXPECT_EQ(readPixel(dst, 0, 50), 0u);
    EXPECT_FALSE(convertImage(dst.buffer, src.buffer, 0, 10, &options));
}

TEST(convertImage, SignedPitchesFlipRows) {
    Image src = makePattern(2, 4, 3);
    Image dst = makeImage(2, 4, 3);
    // `pixels` still points at the lowest address; only the sign of the pitch says that the rows
    // run backwards.
    dst.buffer.pitch = -dst.buffer.pitch;  // bottom-up destination
    ASSERT_TRUE(convertImage(dst.buffer, src.buffer, 4, 3));
    // The picture's first row is the last in memory.
    EXPECT_EQ(0, std::memcmp(dst.memory.data() + 2 * 16, src.memory.data(), 16));
    Image grey = makeImage(40, 4, 3);
    grey.buffer.pitch = -grey.buffer.pitch;
    ASSERT_TRUE(convertImage(grey.buffer, src.buffer, 4, 3));
    // One-byte pixels in rows of 4 put picture pixel (1, 0) at byte 9. Its source value in the
    // pattern is {1, 0, 1, 254}.
    EXPECT_EQ(grey.memory[2 * 4 + 1], convertOne(2, {1, 0, 1, 254}, 40)[0]);
}

TEST(convertImage, SameCodeCopiesBytesOrBlends) {
    // One linear, one tiled, one swizzled and one DXT code: with equal codes on both sides, the
    // stored bytes must come through unchanged whatever the layout.
    const RPixelFormat codes[] = {2, 0x200001, 0x400002, 0x81002};
    for (RPixelFormat code : codes) {
        Image src = makeImage(code, 8, 8);
        for (std::size_t i = 0; i < src.memory.size(); ++i) src.memory[i] = std::uint8_t(i * 7);
        Image dst = makeImage(code, 8, 8);
        ASSERT_TRUE(convertImage(dst.buffer, src.buffer, 8, 8)) << code;
        // The spare bytes past the picture are filled in the source but stay zero in the
        // destination, so they are left out of the comparison.
        std::size_t bytes = std::size_t(src.buffer.pitch) * 8;
        EXPECT_EQ(0, std::memcmp(dst.memory.data(), src.memory.data(), bytes)) << code;
    }
    Image src = makeImage(1, 1, 1), dst = makeImage(1, 1, 1);
    src.memory = {200, 100, 0, 51, 0};  // alpha 0.2
    // `memory` has just been given new contents, so the pointer is set again in case the vector
    // moved its storage.
    src.buffer.pixels = src.memory.data();
    dst.memory = {0, 100, 250, 77, 0};
    dst.buffer.pixels = dst.memory.data();
    RConvertOptions blend;
    blend.blend = true;
    ASSERT_TRUE(convertImage(dst.buffer, src.buffer, 1, 1, &blend));
    // With alpha 51 / 255 = 0.2, the first channel is 200 * 0.2 + 0 * 0.8 = 40 and the third 0 *
    // 0.2 + 250 * 0.8 = 200. The destination keeps its own alpha of 77, and the fifth byte shows
    // that nothing is written past the pixel.
    EXPECT_EQ(dst.memory, (std::vector<std::uint8_t>{40, 100, 200, 77, 0}));
}

namespace {

// Byte offset of picture pixel (x, y) in the tiled layout, written out from its description.
std::size_t referenceTiledOffset(int x, int y, int height, int pitch, int bytes) {
    // The stored height is the picture height rounded up to a power of two, at least 8. The
    // surplus sits in front as whole tile rows, so `height` has to be a multiple of 8: 24 is
    // stored as 32 and gives one lead row.
    int stored = 8;
    while (stored < height) stored *= 2;
    int lead = (stored - height) / 8;
    int up = height - 1 - y;  // rows counted from the picture's bottom
    int tileRow = lead + up / 8, tx = x % 8, ty = up % 8;
    // Inside an 8x8 tile the bits of tx and ty alternate, with tx in the even places. tx = 1 and
    // ty = 5 give 1 + 2 + 32 = 35.
    int k = 0;
    for (int bit = 0; bit < 3; ++bit)
        k |= ((tx >> bit) & 1) << (2 * bit) | ((ty >> bit) & 1) << (2 * bit + 1);
    // Pixel (9, 2) with height 24, pitch 64 and 4 bytes per pixel has up = 21, tile row 3 and k =
    // 35, so its offset is 3 * 512 + 256 + 140 = 1932.
    return std::size_t(tileRow) * 8 * pitch + std::size_t(x / 8) * 64 * bytes +
           std::size_t(k) * bytes;
}

}  // namespace

TEST(convertImage, TiledLayoutMatchesReferenceBothWays) {
    const int width = 16, height = 24;  // stored height 32: one lead tile row
    Image src = makePattern(2, width, height);
    // Memory is reserved for the stored height of 32, and only then is the picture height lowered
    // to 24. Reserving for 24 would leave the last tile row outside the buffer.
    Image tiled = makeImage(0x200001, width, 32);
    tiled.buffer.height = height;
    ASSERT_TRUE(convertImage(tiled.buffer, src.buffer, width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p =
                tiled.memory.data() + referenceTiledOffset(x, y, height, width * 4, 4);
            const std::uint8_t* s = src.buffer.row(y) + 4 * x;
            ASSERT_EQ(p[0], s[2]) << x << "," << y;  // format 1 holds B first
            ASSERT_EQ(p[2], s[0]) << x << "," << y;
            ASSERT_EQ(p[3], s[3]) << x << "," << y;
        }
    // setImagePixel addresses the same place.
    Image single = makeImage(0x200001, width, 32);
    single.buffer.height = height;
    // The lowest byte is the first channel, so 0xBB is the third, which format 1 stores first.
    setImagePixel(single.buffer, 9, 2, 0xAABBCCDD);
    EXPECT_EQ(single.memory[referenceTiledOffset(9, 2, height, width * 4, 4)], 0xBB);

    Image back = makeImage(2, width, height);
    ASSERT_TRUE(convertImage(back.buffer, tiled.buffer, width, height));
    EXPECT_EQ(back.memory, src.memory);
    Image wide = makeImage(0x200001, width, 32);
    wide.buffer.height = height;
    wide.buffer.bitsPerPixel = 64;
    EXPECT_TRUE(convertImage(wide.buffer, src.buffer, width, height));  // depth comes from the code
}

// Equal ids are a plain copy for every id, also those without a converter of their own (41,
// 42, 101...): an image whose codes differ only in the tiling bits still converts, both ways.
TEST(convertImage, EqualIdsCopyWhateverTheId) {
    for (std::uint32_t id : {1u, 41u, 42u, 61u, 101u, 999u}) {
        EXPECT_EQ(selectPixelConverter(id, id), std::optional<RRowConverter>(nullptr)) << id;
    }
    const int width = 16, height = 16;
    Image src = makePattern(2, width, height);
    // Only the label changes: the pattern is written as format 2 first, and from here on its
    // pixels are plain 32-bit values to be moved whole.
    src.buffer.format = 42;  // 32 bits per pixel, no converter of its own
    Image tiled = makeImage(0x200000 | 42, width, height);
    ASSERT_TRUE(convertImage(tiled.buffer, src.buffer, width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = referenceTiledOffset(x, y, height, width * 4, 4);
            ASSERT_EQ(readLe32(tiled.memory.data() + at), readPixel(src, x, y)) << x << "," << y;
        }
    Image back = makeImage(42, width, height);
    ASSERT_TRUE(convertImage(back.buffer, tiled.buffer, width, height));
    EXPECT_EQ(back.memory, src.memory);
}

namespace {

// Unit position of storage index i, written out from the layout descriptions.
void referenceSwizzle(RPixelFormat layout, std::uint32_t i, std::uint32_t w, std::uint32_t h,
                      std::uint32_t& x, std::uint32_t& y) {
    // Exact for powers of two; other values round up.
    auto log2 = [](std::uint32_t v) {
        int n = 0;
        while ((1u << n) < v) ++n;
        return n;
    };
    // Splits the low 2 * m index bits between the two axes, where m belongs to the shorter side,
    // and gives what remains to the longer one. For index 37 in 16x4 with yEven, m is 2, the even
    // bits give y = 3, the odd bits x = 0, and the rest adds 8 to x: (8, 3).
    auto interleave = [&](std::uint32_t index, std::uint32_t uw, std::uint32_t uh, bool yEven) {
        int lw = log2(uw), lh = log2(uh), m = std::min(lw, lh);
        std::uint32_t a = 0, b = 0;
        for (int bit = 0; bit < m; ++bit) {
            a |= ((index >> (2 * bit)) & 1) << bit;
            b |= ((index >> (2 * bit + 1)) & 1) << bit;
        }
        std::uint32_t rest = (index >> (2 * m)) << m;
        x = yEven ? b : a;
        y = yEven ? a : b;
        if (lw > lh)
            x |= rest;
        else
            y |= rest;
    };
    if (layout == 0x400000) return interleave(i, w, h, true);
    if (layout == 0x800000) return interleave(i, w, h, false);
    // The last layout uses tiles of up to 64 units, normally 8x8. If one side of the image is
    // under 8, the tile grows along the other: 16x4 is a single 16x4 tile, and 2x64 is two tiles
    // of 2x32.
    std::uint32_t tw = std::min(w, 8u), th = std::min(h, 8u);
    if (tw < 8)
        th = std::min(h, 64 / tw);
    else if (th < 8)
        tw = std::min(w, 64 / th);
    std::uint32_t tile = i / (tw * th);
    // This assigns x and y, so the tile's origin must be added afterwards. Index 100 in 2x64 is
    // unit 36 of tile 1: (0, 18) inside the tile, (0, 50) in the image.
    interleave(i % (tw * th), tw, th, false);
    x += tile % (w / tw) * tw;
    y += tile / (w / tw) * th;
}

}  // namespace

TEST(convertImage, SwizzledLayoutsMatchReferenceAndRoundTrip) {
    const RPixelFormat layouts[] = {0x400000, 0x800000, 0x2000000};
    // Wide, tall, square and very narrow: together they take both branches for the longer side and
    // both cases of a tile that is not 8x8.
    const std::pair<int, int> sizes[] = {{16, 4}, {4, 16}, {32, 32}, {2, 64}};
    for (RPixelFormat layout : layouts) {
        for (auto [w, h] : sizes) {
            Image linear = makePattern(2, w, h);
            Image swizzled = makeImage(layout | 2, w, h);
            ASSERT_TRUE(convertImage(swizzled.buffer, linear.buffer, w, h));
            for (std::uint32_t i = 0; i < std::uint32_t(w * h); ++i) {
                std::uint32_t x, y;
                referenceSwizzle(layout, i, w, h, x, y);
                ASSERT_EQ(0, std::memcmp(swizzled.memory.data() + 4 * i,
                                         linear.buffer.row(int(y)) + 4 * x, 4))
                    << std::hex << layout << std::dec << " " << w << "x" << h << " unit " << i;
            }
            Image back = makeImage(2, w, h);
            ASSERT_TRUE(convertImage(back.buffer, swizzled.buffer, w, h));
            EXPECT_EQ(back.memory, linear.memory);
        }
    }
    // A width of 12 is not a power of two, so the swizzled source is refused.
    Image odd = makePattern(0x400002, 12, 8), out = makeImage(2, 12, 8);
    EXPECT_FALSE(convertImage(out.buffer, odd.buffer, 12, 8));
}

TEST(convertImage, DxtDecodesThroughLibsquish) {
    const int w = 8, h = 8;
    Image picture = makePattern(2, w, h);
    const std::pair<RPixelFormat, int> classes[] = {
        {0x81002, squish::kDxt1}, {0x82002, squish::kDxt3}, {0x84002, squish::kDxt5}};
    for (auto [code, flags] : classes) {
        Image dxt = makeImage(code, w, h);
        squish::CompressImage(picture.memory.data(), w, h, dxt.memory.data(), flags);
        // DXT loses detail, so the expected pixels come from libsquish's own decoding of the same
        // blocks and not from the original picture.
        std::vector<std::uint8_t> expected(w * h * 4);
        squish::DecompressImage(expected.data(), w, h, dxt.memory.data(), flags);

        Image rgba = makeImage(2, w, h);
        ASSERT_TRUE(convertImage(rgba.buffer, dxt.buffer, w, h));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rgba.memory.begin())) << code;
        Image bgra = makeImage(1, w, h);
        ASSERT_TRUE(convertImage(bgra.buffer, dxt.buffer, w, h));
        // Format 1 holds the first and third channels the other way round from libsquish's output.
        EXPECT_EQ(bgra.memory[0], expected[2]);
        EXPECT_EQ(bgra.memory[2], expected[0]);

        // A different DXT class on the destination side is refused; blocks are not re-encoded from
        // one class to another.
        Image other = makeImage(code == 0x81002 ? 0x82002 : 0x81002, w, h);
        EXPECT_FALSE(convertImage(other.buffer, dxt.buffer, w, h));
    }
    Image dxt = makeImage(0x81002, 4, 4), small = makeImage(2, 2, 2);
    EXPECT_FALSE(decodeDxtImage(small.buffer, dxt.buffer));  // destination smaller than the source
}
