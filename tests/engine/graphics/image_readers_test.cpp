/*
 * Checks the recognition of image formats and the .rtex, BMP, TGA, PNG and JPEG readers on small
 * files built in memory. A reader first opens a file, then decodes it when its pixels are not
 * directly usable, and then describes the result in an RImageBuffer, whose pixels the tests
 * compare byte by byte. The damaged files show at which of these steps a reader gives up:
 * contradictory headers are refused by open, while faults inside a compressed stream surface in
 * decode. The size refusals count on the texture limit of a program without an OpenGL context,
 * which is 1024.
 */
#include <gtest/gtest.h>

#include "engine/core/util/byte_order.h"
#include "engine/graphics/bmp_reader.h"
#include "engine/graphics/gl_limits.h"
#include "engine/graphics/jpeg_reader.h"
#include "engine/graphics/png_reader.h"
#include "engine/graphics/rtex_reader.h"
#include "engine/graphics/tga_reader.h"
#include "image_fixtures.h"

using fixtures::Bytes;
using fixtures::toBlock;

namespace {

// Gives an empty reference when open refuses the file, so a test can assert on the result itself.
// The block made here is a temporary: a reader that decodes later has to hold on to the data by
// its own means.
template <class Reader>
RRef<Reader> openWith(const Bytes& file) {
    RRef<Reader> reader = makeRef<Reader>();
    if (!reader->open(toBlock(file))) return {};
    return reader;
}

// Pixel (x, y) of the reader's image as its bytes.
Bytes pixelAt(const RImageBuffer& image, int x, int y) {
    // Works for formats of whole bytes only: 24 bits give 3 bytes. Rows are counted from the top
    // of the picture whichever way the file stores them, so the same coordinates serve both
    // orientations.
    int bytes = image.bitsPerPixel / 8;
    const std::uint8_t* p = image.row(y) + x * bytes;
    return Bytes(p, p + bytes);
}

}  // namespace

// Shows which header bytes decide the kind, and that the signatures are tried before the TGA test,
// as TGA has no signature at its start.
TEST(detectImageFormat, RecognisesKindsInOrder) {
    Bytes pad(16, 0);
    auto with = [&](Bytes head) {
        // Pads each head with zeros to 16 bytes, the least that is recognised, so that a refusal
        // comes from the contents and not from the length.
        head.resize(std::max<std::size_t>(head.size(), 16), 0);
        return head;
    };
    // An .rtex whose header also passes the TGA test is an .rtex.
    Bytes rtexLikeTga = with({'R', 'T', 'E', 'X'});
    rtexLikeTga[1] = 0;
    EXPECT_EQ(detectImageFormat(toBlock(with({'R', 'T', 'E', 'X', 0, 2}))), kImageRtex);
    EXPECT_EQ(detectImageFormat(toBlock(with({'B', 'M'}))), kImageBmp);
    EXPECT_EQ(detectImageFormat(toBlock(with({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))),
              kImagePng);
    // FF D8 with bytes that would also pass the TGA test stays JPEG.
    EXPECT_EQ(detectImageFormat(toBlock(with({0xFF, 0xD8, 2}))), kImageJpeg);
    // Byte 1 tells whether there is a colour map and byte 2 is the image type: here no map and
    // type 2, direct colour.
    EXPECT_EQ(detectImageFormat(toBlock(with({0, 0, 2}))), kImageTga);
    // Type 1 needs a map: the flag is 1, the map length at byte 5 is 2 and the entry size at byte
    // 7 is 24 bits.
    EXPECT_EQ(detectImageFormat(toBlock(with({0, 1, 1, 0, 0, 2, 0, 24}))), kImageTga);
    EXPECT_EQ(detectImageFormat(toBlock(with({0, 1, 2, 0, 0, 2, 0, 24}))),
              kImageNone);                                               // map on type 2
    EXPECT_EQ(detectImageFormat(toBlock(with({0, 0, 1}))), kImageNone);  // type 1 without a map
    EXPECT_EQ(detectImageFormat(toBlock(with({0, 0, 9}))), kImageNone);
    EXPECT_EQ(detectImageFormat(toBlock(Bytes{'B', 'M', 0, 0})), kImageNone);  // shorter than 16
    EXPECT_EQ(detectImageFormat({}), kImageNone);
}

TEST(RRtexReader, RawImageInsideStoredRows) {
    // Sized by the stored 8x4 pixels of 4 bytes, not by the visible 5x3, so a row takes 32 bytes.
    Bytes data(8 * 4 * 4);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i);
    auto reader = openWith<RRtexReader>(fixtures::rtex(5, 3, 8, 4, 1, -32, data));
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->needsDecode());
    EXPECT_EQ(reader->storedWidth(), 8);
    EXPECT_EQ(reader->imageWidth(), 5);
    EXPECT_EQ(reader->pixelFormat(), 1u);
    EXPECT_TRUE(reader->hasAlpha());
    RImageBuffer image;
    ASSERT_TRUE(reader->getImage(image));
    EXPECT_EQ(image.pitch, 32);  // the magnitude: rows always top to bottom
    // Row 1 starts at byte 32 and pixel 1 lies 4 bytes further; as each byte holds its own index,
    // the pixel reads 36 to 39. Stepping by the visible width of 5 would give 24.
    EXPECT_EQ(pixelAt(image, 1, 1), (Bytes{36, 37, 38, 39}));
}

// Covers the two ways out of a compressed file: decodeInto fills memory of the caller and leaves
// the reader undecoded, while decode keeps the pixels in the reader for getImage.
TEST(RRtexReader, CompressedBlockDecodesOrGoesStraightIntoMemory) {
    Bytes raw(4 * 4 * 2);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = std::uint8_t(3 * i);
    Bytes file = fixtures::rtex(4, 4, 4, 4, 13, 8, fixtures::rzBlock(raw, 32));
    auto reader = openWith<RRtexReader>(file);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->needsDecode());
    // There are no pixels to point at until decode has run.
    EXPECT_EQ(reader->pixelData(), nullptr);
    Bytes direct(32);
    EXPECT_FALSE(reader->decodeInto(direct.data(), 31));  // declares more than fits
    ASSERT_TRUE(reader->decodeInto(direct.data(), direct.size()));
    EXPECT_EQ(direct, raw);
    // Unpacking into foreign memory does not count as decoding, so decode can still follow.
    EXPECT_TRUE(reader->needsDecode());
    ASSERT_TRUE(reader->decode(0));
    EXPECT_FALSE(reader->needsDecode());
    RImageBuffer image;
    ASSERT_TRUE(reader->getImage(image));
    EXPECT_EQ(Bytes(image.pixels, image.pixels + 32), raw);
}

// Two bytes cannot hold the six-byte prefix of a compressed block, so they are the two 8-bit
// pixels of a 2x1 image, the second being 'Z'.
TEST(RRtexReader, ShortRzPrefixIsRawData) {
    auto reader = openWith<RRtexReader>(fixtures::rtex(2, 1, 2, 1, 40, 2, {'R', 'Z'}));
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->needsDecode());
    EXPECT_EQ(reader->pixelData()[1], 'Z');
}

TEST(RRtexReader, DxtBlocksAndDeclaredSizesAreChecked) {
    // DXT1 stores each 4x4 block in 8 bytes, so an 8x8 image needs 32; one byte less is refused.
    Bytes blocks(4 * 8);  // four DXT1 blocks of an 8x8 image
    EXPECT_TRUE(openWith<RRtexReader>(fixtures::rtex(8, 8, 8, 8, 0x81002, 4, blocks)));
    Bytes shortBlocks(31);
    EXPECT_FALSE(openWith<RRtexReader>(fixtures::rtex(8, 8, 8, 8, 0x81002, 4, shortBlocks)));
    // One 4x4 block for a 2x2 image: the block is whole even though the rows need 2 bytes.
    EXPECT_FALSE(openWith<RRtexReader>(fixtures::rtex(2, 2, 2, 2, 0x81002, 1, Bytes(2))));

    // Exactly the 4 rows of 16 bytes that a 4x4 image with 4-byte pixels needs.
    Bytes raw(64);
    struct Case {
        const char* what;
        Bytes file;
    };
    // Each file breaks one rule and has to be refused by open already. The rows need 64 bytes, so
    // a declared 63 is too few; a width of 5 exceeds the stored 4; a pitch of 12 is less than 4 *
    // 4; five stored rows would need 80 bytes. The last file does bring its 2048 bytes, so the
    // size limit alone refuses it.
    const Case refused[] = {
        {"declares fewer bytes than the rows",
         fixtures::rtex(4, 4, 4, 4, 1, 16, fixtures::rzBlock(raw, 63))},
        {"declares a bomb", fixtures::rtex(4, 4, 4, 4, 1, 16, fixtures::rzBlock(raw, 0xFFFFFFF0u))},
        {"image larger than its rows", fixtures::rtex(5, 4, 4, 4, 1, 16, raw)},
        {"pitch narrower than a row", fixtures::rtex(4, 4, 4, 4, 1, 12, raw)},
        {"rows past the end", fixtures::rtex(4, 4, 4, 5, 1, 16, raw)},
        {"format without size", fixtures::rtex(4, 4, 4, 4, 45, 16, raw)},
        {"beyond the texture size", fixtures::rtex(4, 4, 2048, 1, 40, 2048, Bytes(2048))},
    };
    for (const Case& c : refused) EXPECT_FALSE(openWith<RRtexReader>(c.file)) << c.what;

    // A stream that yields fewer bytes than declared fails to decode.
    Bytes lying = fixtures::rtex(4, 4, 4, 4, 1, 16, fixtures::rzBlock(Bytes(80), 96));
    auto reader =
        openWith<RRtexReader>(fixtures::rtex(4, 4, 4, 4, 1, 16, fixtures::rzBlock(raw, 70)));
    // Open only compares the declared 70 with the 64 bytes the rows need. That the stream ends
    // after 64 shows when it is unpacked.
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->decode(0));
    Bytes corrupt = fixtures::rtex(4, 4, 4, 4, 1, 16, fixtures::rzBlock(raw, 64));
    // Byte 40 follows the 32-byte header, the 6-byte prefix and the 2-byte zlib header, so this
    // damages the first byte of the compressed data and leaves what open checks intact.
    corrupt[40] ^= 0xFF;
    auto damaged = openWith<RRtexReader>(corrupt);
    ASSERT_TRUE(damaged);
    EXPECT_FALSE(damaged->decode(0));
}

namespace {

// Entry i is blue 16 * i, green i, red 255 - i, with 0x77 as the fourth byte. Blue wraps after 16
// entries. The odd fourth byte shows up as alpha when a reader takes it over.
Bytes bmpPalette(int entries) {
    Bytes palette;
    for (int i = 0; i < entries; ++i)
        palette.insert(palette.end(),
                       {std::uint8_t(16 * i), std::uint8_t(i), std::uint8_t(255 - i), 0x77});
    return palette;
}

// The expected 4444 pixel of a bmpPalette entry: the high nibbles of red, green, blue and alpha,
// from the top down. Index 1 with alpha 0xFF has red 254, green 1 and blue 16, which gives 0xF01F.
// Indices 0 to 15 differ in the blue nibble only.
std::uint16_t bmpColour(int index, std::uint8_t alpha) {
    return std::uint16_t((255 - index) >> 4 << 12 | (index >> 4) << 8 |
                         ((16 * index) & 0xFF) >> 4 << 4 | alpha >> 4);
}

// Reads the two bytes as little-endian whatever the host's byte order; the image must have 16 bits
// per pixel.
std::uint16_t at16(const RImageBuffer& image, int x, int y) {
    const std::uint8_t* p = image.row(y) + 2 * x;
    return readLe16(p);
}

}  // namespace

TEST(RBmpReader, DirectPixelsKeepTheFileOrientation) {
    // 2x2 at 24 bits: rows padded to 8 bytes; stored bottom row first.
    Bytes rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    Bytes bottomUp = fixtures::bmp(2, 2, 24, 0, {}, rows);
    auto reader = openWith<RBmpReader>(bottomUp);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->isBottomUp());
    RImageBuffer image;
    ASSERT_TRUE(reader->getImage(image));
    EXPECT_EQ(image.format, 21u);
    // A bottom-up image is marked by a negative pitch, while the pixel pointer stays at the first
    // stored byte: the rows are neither copied nor turned round.
    EXPECT_EQ(image.pitch, -8);
    EXPECT_EQ(image.pixels, reader->pixelData());
    EXPECT_EQ(pixelAt(image, 0, 1), (Bytes{1, 2, 3}));  // the first stored row is the bottom

    // A negative height means top-down rows: the same bytes now start with the top row and the
    // pitch is positive.
    auto topDown = openWith<RBmpReader>(fixtures::bmp(2, -2, 24, 0, {}, rows));
    ASSERT_TRUE(topDown && topDown->getImage(image));
    EXPECT_EQ(image.pitch, 8);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bytes{1, 2, 3}));

    auto wide = openWith<RBmpReader>(fixtures::bmp(1, 1, 32, 0, {}, {1, 2, 3, 4}));
    ASSERT_TRUE(wide && wide->getImage(image));
    EXPECT_EQ(image.format, 1u);
    EXPECT_TRUE(wide->hasAlpha());
    // Eight 1-bit pixels fill one byte, and the other three pad the row to a multiple of four.
    auto mono = openWith<RBmpReader>(fixtures::bmp(8, 1, 1, 0, bmpPalette(2), {0xF0, 0, 0, 0}));
    ASSERT_TRUE(mono);  // opens, but gives no image
    EXPECT_FALSE(mono->getImage(image));
}

// The alpha of a decoded pixel depends on the header's colour count, and decoding must leave the
// file's palette as it was.
TEST(RBmpReader, PaletteImagesDecodeTo4444WithAlphaRule) {
    Bytes indices = {0, 1, 2, 3};  // one row of four 8-bit indices
    struct Case {
        // With a count of 256, entry 0 becomes transparent and the others opaque; with a count of
        // 0, the palette's fourth byte, 0x77, serves as alpha. The first alpha is expected for
        // index 0, the second for index 3.
        std::uint32_t coloursUsed;
        std::uint8_t alpha0, alpha1;
    };
    const Case cases[] = {{256, 0x00, 0xFF}, {0, 0x77, 0x77}};
    for (const Case& c : cases) {
        Bytes file = fixtures::bmp(4, 1, 8, 0, bmpPalette(256), indices, c.coloursUsed);
        Bytes original = file;
        auto reader = openWith<RBmpReader>(file);
        ASSERT_TRUE(reader);
        EXPECT_TRUE(reader->needsDecode());
        EXPECT_EQ(reader->pixelFormat(), 100u);
        ASSERT_TRUE(reader->decode(0));
        RImageBuffer image;
        ASSERT_TRUE(reader->getImage(image));
        EXPECT_EQ(image.format, 13u);
        EXPECT_EQ(at16(image, 0, 0), bmpColour(0, c.alpha0)) << c.coloursUsed;
        EXPECT_EQ(at16(image, 3, 0), bmpColour(3, c.alpha1)) << c.coloursUsed;
    }
    // The palette is copied: the file's bytes are never written.
    RRef<RMemBlock> block = toBlock(fixtures::bmp(4, 1, 8, 0, bmpPalette(256), indices, 256));
    // The reader is opened on this block directly: openWith makes a copy, in which a write to the
    // palette would go unseen.
    Bytes before(block->data(), block->data() + block->size());
    RRef<RBmpReader> reader = makeRef<RBmpReader>();
    ASSERT_TRUE(reader->open(block) && reader->decode(0));
    EXPECT_EQ(Bytes(block->data(), block->data() + block->size()), before);

    // 4-bit indices: high nibble first; a palette shorter than an index reads as zero.
    auto four =
        openWith<RBmpReader>(fixtures::bmp(3, 1, 4, 0, bmpPalette(2), {0x10, 0xF0, 0, 0}, 2));
    // The bytes 0x10 and 0xF0 hold the indices 1, 0 and 15, and the last nibble is padding. Index
    // 15 lies outside the two entries and decodes to 0 without failing.
    ASSERT_TRUE(four && four->decode(0));
    RImageBuffer image;
    four->getImage(image);
    EXPECT_EQ(at16(image, 0, 0), bmpColour(1, 0xFF));
    EXPECT_EQ(at16(image, 1, 0), bmpColour(0, 0x00));
    EXPECT_EQ(at16(image, 2, 0), 0);
}

TEST(RBmpReader, RunLengthStreams) {
    // 4x2, bottom-up: the first line is the picture's bottom row.
    Bytes rle8 = {3, 1, 0, 0,        // three of index 1, end of line
                  0, 3, 2, 3, 1, 0,  // literal 2, 3, 1 (padded)
                  0, 1};
    // The stream sets three pixels in each line of four and then ends. Both lines therefore leave
    // their last pixel untouched.
    auto reader = openWith<RBmpReader>(fixtures::bmp(4, 2, 8, 1, bmpPalette(4), rle8, 4));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->pixelFormat(), 0xFF000u);
    ASSERT_TRUE(reader->decode(0));
    RImageBuffer image;
    reader->getImage(image);
    EXPECT_EQ(at16(image, 0, 1), bmpColour(1, 0xFF));
    EXPECT_EQ(at16(image, 3, 1), bmpColour(0, 0));  // untouched pixels keep entry 0
    // The second line of the stream is the top row, and its literal 2, 3, 1 puts index 3 at x = 1.
    EXPECT_EQ(at16(image, 1, 0), bmpColour(3, 0xFF));

    Bytes rle4 = {4, 0x12, 0, 0,    0,    2, 1,
                  0, 0,    3, 0x31, 0x20, 0, 1};  // 1 2 1 2, line end, move, 3 1 2
    auto four = openWith<RBmpReader>(fixtures::bmp(4, 2, 4, 2, bmpPalette(4), rle4, 4));
    ASSERT_TRUE(four && four->decode(0));
    four->getImage(image);
    EXPECT_EQ(at16(image, 1, 1), bmpColour(2, 0xFF));
    // The move goes 1 to the right and 0 up, so x = 0 is skipped and keeps entry 0; the literal 3,
    // 1, 2 then fills x = 1 to 3.
    EXPECT_EQ(at16(image, 0, 0), bmpColour(0, 0));
    EXPECT_EQ(at16(image, 1, 0), bmpColour(3, 0xFF));
    EXPECT_EQ(at16(image, 3, 0), bmpColour(2, 0xFF));

    // Runs that climb past the top row fail; a literal run past the data fails.
    auto over = openWith<RBmpReader>(fixtures::bmp(2, 1, 8, 1, bmpPalette(2), {5, 1}, 2));
    // Opening does not walk the stream, so a run of five in a picture of 2x1 pixels is noticed by
    // decode.
    ASSERT_TRUE(over);
    EXPECT_FALSE(over->decode(0));
    auto cut = openWith<RBmpReader>(fixtures::bmp(4, 1, 8, 1, bmpPalette(2), {0, 4, 1}, 2));
    // The literal announces four indices, but one byte is left.
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->decode(0));
}

// Damage that must be caught by open, before any pixel is read. A 4x4 image at 24 bits has rows of
// 12 bytes and needs 48, one more than the first file brings.
TEST(RBmpReader, RefusesDamagedHeaders) {
    EXPECT_FALSE(
        openWith<RBmpReader>(fixtures::bmp(4, 4, 24, 0, {}, Bytes(47))));  // rows past the end
    EXPECT_FALSE(openWith<RBmpReader>(fixtures::bmp(4, 4, 24, 7, {}, Bytes(48))));  // compression
    EXPECT_FALSE(openWith<RBmpReader>(fixtures::bmp(4, 4, 12, 0, {}, Bytes(48))));  // bit count
    EXPECT_FALSE(openWith<RBmpReader>(fixtures::bmp(4, 4, 8, 2, {}, Bytes(48))));  // RLE4 at 8 bits
    // The smallest 32-bit number, written as a difference because its magnitude does not fit an
    // int. It has no positive counterpart, so merely negating it would overflow.
    EXPECT_FALSE(openWith<RBmpReader>(fixtures::bmp(-2147483647 - 1, 1, 24, 0, {}, {})));
    // A row of 2^30 pixels at 4 bytes is 2^32 bytes, which is 0 in 32-bit arithmetic: a wrapped
    // size would seem to fit the empty pixel data.
    EXPECT_FALSE(openWith<RBmpReader>(fixtures::bmp(0x40000000, 0x40000000, 32, 0, {}, {})));
    Bytes farOffset = fixtures::bmp(1, 1, 24, 0, {}, Bytes(4));
    // Bytes 10 to 13 hold the pixel offset, which now points far beyond the 58 bytes of the file.
    fixtures::putLe32(farOffset, 10, 0xFFFFFFF0u);
    EXPECT_FALSE(openWith<RBmpReader>(farOffset));
}

TEST(RTgaReader, DirectImagesAndOrigin) {
    // TGA rows have no padding, so these are 12 bytes where the BMP of the same size takes 16.
    Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2x2 at 24 bits
    RImageBuffer image;
    auto bottomUp = openWith<RTgaReader>(fixtures::tga(2, 2, 2, 24, 0, pixels));
    ASSERT_TRUE(bottomUp && bottomUp->getImage(image));
    EXPECT_EQ(image.format, 21u);
    EXPECT_EQ(bottomUp->pixelFormat(), 2u);
    EXPECT_EQ(pixelAt(image, 0, 1), (Bytes{1, 2, 3}));
    // Bit 0x20 of the descriptor puts the origin at the top; without it the first stored row is
    // the bottom one.
    auto topDown = openWith<RTgaReader>(fixtures::tga(2, 2, 2, 24, 0x20, pixels));
    ASSERT_TRUE(topDown && topDown->getImage(image));
    EXPECT_FALSE(topDown->isBottomUp());
    EXPECT_EQ(pixelAt(image, 0, 0), (Bytes{1, 2, 3}));

    // The descriptor 0x28 joins the top origin, 0x20, with 8 alpha bits in its low nibble.
    auto withAlpha = openWith<RTgaReader>(fixtures::tga(2, 1, 1, 32, 0x28, {1, 2, 3, 4}));
    ASSERT_TRUE(withAlpha && withAlpha->getImage(image));
    EXPECT_EQ(image.format, 1u);
    EXPECT_TRUE(withAlpha->hasAlpha());
    auto grey = openWith<RTgaReader>(fixtures::tga(3, 2, 1, 8, 0, {1, 2}));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->pixelFormat(), 40u);
    EXPECT_FALSE(grey->getImage(image));  // grey opens but yields no image
}

TEST(RTgaReader, ColourMappedAndRunLength) {
    Bytes map = {10, 11, 12, 20, 21, 22, 30, 31, 32};
    auto mapped = openWith<RTgaReader>(fixtures::tga(1, 3, 1, 8, 0x20, {2, 0, 1}, map, 3, 24));
    ASSERT_TRUE(mapped);
    EXPECT_TRUE(mapped->needsDecode());
    ASSERT_TRUE(mapped->decode(0));
    RImageBuffer image;
    ASSERT_TRUE(mapped->getImage(image));
    // The first index is 2, which picks the last of the three map entries.
    EXPECT_EQ(pixelAt(image, 0, 0), (Bytes{30, 31, 32}));
    EXPECT_EQ(pixelAt(image, 2, 0), (Bytes{20, 21, 22}));
    // Index 3 lies past the three entries and makes decode fail, unlike the BMP reader, which
    // turns such an index into zero.
    auto badIndex = openWith<RTgaReader>(fixtures::tga(1, 3, 1, 8, 0x20, {2, 0, 3}, map, 3, 24));
    ASSERT_TRUE(badIndex);
    EXPECT_FALSE(badIndex->decode(0));
    // Two indices for three pixels: the file still opens, and decode finds the data too short.
    auto shortIndices = openWith<RTgaReader>(fixtures::tga(1, 3, 1, 8, 0x20, {2, 0}, map, 3, 24));
    ASSERT_TRUE(shortIndices);
    EXPECT_FALSE(shortIndices->decode(0));

    // A repeat packet of 3, a literal packet of 1, then a packet past the image that is dropped.
    Bytes packets = {0x82, 1, 2, 3, 0x00, 4, 5, 6, 0x85, 9, 9, 9};
    // The high bit of a packet's first byte means repeat, and the low seven bits are the count
    // less one: 0x82 repeats three times, 0x00 is one literal and 0x85 repeats six times. After
    // four pixels only one place is left, so the last packet is dropped whole and pixel 4 stays
    // zero.
    auto rle = openWith<RTgaReader>(fixtures::tga(10, 5, 1, 24, 0x20, packets));
    ASSERT_TRUE(rle && rle->decode(0) && rle->getImage(image));
    EXPECT_EQ(pixelAt(image, 2, 0), (Bytes{1, 2, 3}));
    EXPECT_EQ(pixelAt(image, 3, 0), (Bytes{4, 5, 6}));
    EXPECT_EQ(pixelAt(image, 4, 0), (Bytes{0, 0, 0}));
    auto rleGrey = openWith<RTgaReader>(fixtures::tga(11, 4, 1, 8, 0x20, {0x83, 7}));
    ASSERT_TRUE(rleGrey && rleGrey->decode(0));
    // 0x83 repeats the grey value four times, so the last pixel of the row is checked. The data is
    // read directly, as grey TGA files yield no image.
    EXPECT_EQ(rleGrey->pixelData()[3], 7);

    // A 2x2 image at 24 bits needs 12 bytes and gets 11.
    EXPECT_FALSE(openWith<RTgaReader>(fixtures::tga(2, 2, 2, 24, 0, Bytes(11))));  // short rows
    EXPECT_FALSE(openWith<RTgaReader>(fixtures::tga(2, 2, 2, 15, 0, Bytes(8))));   // depth
    EXPECT_FALSE(openWith<RTgaReader>(fixtures::tga(2, 2000, 1, 8, 0, Bytes(2000))));
}

namespace {

// Entries are red, green, blue, with values that differ within each entry, so an exchange of
// channels shows.
std::vector<png_color> pngPalette() {
    return {{200, 10, 20}, {30, 40, 250}, {5, 6, 7}};
}

}  // namespace

TEST(RPngReader, DecodesEachColourType) {
    RImageBuffer image;
    // `firstPixel` is in the decoded byte order, blue first for colour. `alpha` is what hasAlpha
    // reports before decoding, which is true for palette images even without transparency.
    struct Case {
        const char* what;
        Bytes file;
        RPixelFormat format;
        Bytes firstPixel;
        bool alpha;
    };
    fixtures::PngOptions palette{PNG_COLOR_TYPE_PALETTE, 8, pngPalette(), {}, false};
    fixtures::PngOptions paletteAlpha{PNG_COLOR_TYPE_PALETTE, 8, pngPalette(), {128, 255}, false};
    fixtures::PngOptions palette2{PNG_COLOR_TYPE_PALETTE, 2, pngPalette(), {}, false};
    fixtures::PngOptions grey{PNG_COLOR_TYPE_GRAY, 8, {}, {}, false};
    fixtures::PngOptions grey16{PNG_COLOR_TYPE_GRAY, 16, {}, {}, false};
    fixtures::PngOptions grey1{PNG_COLOR_TYPE_GRAY, 1, {}, {}, false};
    fixtures::PngOptions rgb16{PNG_COLOR_TYPE_RGB, 16, {}, {}, false};
    fixtures::PngOptions rgba{PNG_COLOR_TYPE_RGBA, 8, {}, {}, false};
    fixtures::PngOptions greyAlpha{PNG_COLOR_TYPE_GRAY_ALPHA, 8, {}, {}, false};
    // Index 1 is the colour 30, 40, 250 and comes out as 250, 40, 30. At 2 bits, 0x90 starts with
    // index 2. 16-bit samples keep their high byte, so AB CD becomes AB. A set 1-bit grey pixel is
    // stretched to 255. Grey with alpha repeats the grey value in the three colour bytes.
    const Case cases[] = {
        {"palette", fixtures::png(2, 1, {1, 0}, palette), 21, {250, 40, 30}, true},
        {"palette with tRNS",
         fixtures::png(2, 1, {0, 1}, paletteAlpha),
         1,
         {20, 10, 200, 128},
         true},
        {"2-bit palette", fixtures::png(2, 1, {0x90}, palette2), 21, {7, 6, 5}, true},
        {"grey", fixtures::png(2, 1, {9, 8}, grey), 40, {9}, false},
        {"16-bit grey", fixtures::png(1, 1, {0xAB, 0xCD}, grey16), 40, {0xAB}, false},
        {"1-bit grey", fixtures::png(8, 1, {0x80}, grey1), 40, {255}, false},
        {"16-bit colour", fixtures::png(1, 1, {1, 0, 2, 0, 3, 0}, rgb16), 21, {3, 2, 1}, false},
        {"colour with alpha", fixtures::png(1, 1, {1, 2, 3, 4}, rgba), 1, {3, 2, 1, 4}, true},
        {"grey with alpha", fixtures::png(1, 1, {9, 4}, greyAlpha), 1, {9, 9, 9, 4}, true},
    };
    for (const Case& c : cases) {
        auto reader = openWith<RPngReader>(c.file);
        ASSERT_TRUE(reader) << c.what;
        EXPECT_EQ(reader->hasAlpha(), c.alpha) << c.what;
        EXPECT_TRUE(reader->needsDecode());
        ASSERT_TRUE(reader->decode(0)) << c.what;
        ASSERT_TRUE(reader->getImage(image)) << c.what;
        EXPECT_EQ(image.format, c.format) << c.what;
        EXPECT_EQ(pixelAt(image, 0, 0), c.firstPixel) << c.what;
    }
    // Grey with a transparent colour decodes to 16 bits per pixel: no image.
    fixtures::PngOptions greyKey{PNG_COLOR_TYPE_GRAY, 8, {}, {}, true};
    auto keyed = openWith<RPngReader>(fixtures::png(1, 1, {0}, greyKey));
    // Decoding itself succeeds; it is getImage that has no format for grey with alpha.
    ASSERT_TRUE(keyed && keyed->decode(0));
    EXPECT_FALSE(keyed->getImage(image));
}

// Reads the indices and the palette separately instead of turning them into colours. Here the
// palette entries keep the order red, green, blue, alpha.
TEST(RPngReader, IndexedImageWithPalette) {
    fixtures::PngOptions options{PNG_COLOR_TYPE_PALETTE, 8, pngPalette(), {255, 100}, false};
    auto reader = openWith<RPngReader>(fixtures::png(3, 1, {2, 1, 0}, options));
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->hasPalette());
    RIndexedImage indexed;
    // There is no indexed image before decodeIndexed has run.
    EXPECT_FALSE(reader->getIndexedImage(indexed));
    ASSERT_TRUE(reader->decodeIndexed(0));
    ASSERT_TRUE(reader->getIndexedImage(indexed));
    EXPECT_EQ(Bytes(indexed.indices, indexed.indices + 3), (Bytes{2, 1, 0}));
    // Bytes 4 to 11 are entries 1 and 2. Entry 1 has the alpha 100 from the options; entry 2 has
    // no value there and is opaque.
    EXPECT_EQ(Bytes(indexed.palette + 4, indexed.palette + 12),
              (Bytes{30, 40, 250, 100, 5, 6, 7, 255}));
    EXPECT_EQ(indexed.palette[3], 0);          // the tRNS colour's entry
    EXPECT_EQ(indexed.palette[4 * 3 + 3], 0);  // entries past the palette stay zero
    EXPECT_FALSE(reader->decode(0));           // the rows were read once

    fixtures::PngOptions rgb{PNG_COLOR_TYPE_RGB, 8, {}, {}, false};
    auto colour = openWith<RPngReader>(fixtures::png(1, 1, {1, 2, 3}, rgb));
    // An image without a palette has no indices to give.
    EXPECT_FALSE(colour->decodeIndexed(0));
}

TEST(RPngReader, DamagedFilesFailCleanly) {
    fixtures::PngOptions rgb{PNG_COLOR_TYPE_RGB, 8, {}, {}, false};
    Bytes file = fixtures::png(16, 16, Bytes(16 * 16 * 3, 7), rgb);
    // Half of the file still contains the whole header, so open succeeds and the missing rows are
    // found by decode.
    Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(file.size() / 2));
    auto reader = openWith<RPngReader>(cut);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->decode(0));
    // Twenty bytes are the 8-byte signature, the 8 bytes that introduce the header chunk, and the
    // width: the header breaks off before the height.
    Bytes header(file.begin(), file.begin() + 20);
    EXPECT_FALSE(openWith<RPngReader>(header));
    EXPECT_FALSE(
        openWith<RPngReader>(fixtures::png(1100, 1, Bytes(3300), rgb)));  // wider than 1024
}

TEST(RJpegReader, GreyAndColour) {
    Bytes colour(16 * 8 * 3);
    // Sets the red byte of each pixel and leaves green and blue at 0.
    for (std::size_t i = 0; i < colour.size(); i += 3) colour[i] = 200;
    auto reader = openWith<RJpegReader>(fixtures::jpeg(16, 8, 3, colour));
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->hasAlpha());
    EXPECT_EQ(reader->imageWidth(), 16);
    EXPECT_EQ(reader->bitsPerPixel(), 24);
    ASSERT_TRUE(reader->decode(0));
    RImageBuffer image;
    ASSERT_TRUE(reader->getImage(image));
    // JPEG images keep red first and therefore have another format than the 24-bit images of the
    // other readers, 20 instead of 21.
    EXPECT_EQ(image.format, 20u);
    EXPECT_EQ(image.pitch, 48);
    // The compression is lossy, so only the order of the channels is compared, not exact values.
    EXPECT_GT(pixelAt(image, 5, 5)[0], pixelAt(image, 5, 5)[2]);  // still mostly red

    auto grey = openWith<RJpegReader>(fixtures::jpeg(8, 8, 1, Bytes(64, 90)));
    ASSERT_TRUE(grey && grey->decode(0) && grey->getImage(image));
    EXPECT_EQ(image.format, 40u);
    EXPECT_EQ(image.bitsPerPixel, 8);
}

// Checks damage in the header, damage in the compressed data and a picture that is too wide.
TEST(RJpegReader, DamagedFilesFailCleanly) {
    Bytes file = fixtures::jpeg(64, 64, 3, Bytes(64 * 64 * 3, 100));
    EXPECT_FALSE(openWith<RJpegReader>(Bytes(file.begin(), file.begin() + 10)));
    Bytes damaged = file;
    // Starts behind the two-byte start marker and looks for FF DA, which opens the scan.
    std::size_t scan = 2;
    while (scan + 1 < file.size() && !(file[scan] == 0xFF && file[scan + 1] == 0xDA)) ++scan;
    // The 20 bytes spare the scan's own header, and the last two keep the end marker, so the
    // damage stays within the compressed data and open still succeeds.
    for (std::size_t i = scan + 20; i < file.size() - 2; ++i) damaged[i] = std::uint8_t(i * 37);
    auto reader = openWith<RJpegReader>(damaged);
    ASSERT_TRUE(reader);
    reader->decode(0);  // libjpeg may warn and fill; it must not crash or overrun
    // This file is intact; its width of 1100 exceeds the limit of 1024.
    EXPECT_FALSE(openWith<RJpegReader>(fixtures::jpeg(1100, 8, 1, Bytes(1100 * 8, 1))));
}
