/*
 * Builds a palette BMP in memory: the pixel data is coded first, because the headers in front of
 * it state its size. Both codings fetch pixels through the same bottom-up lookup and differ only
 * in how they pack a row. The headers and palette then fill a zeroed block of fixed size, and the
 * pixels are appended to it.
 */
#include "tools/content/bmp_writer.h"

#include <algorithm>
#include <cstddef>

#include "tools/content/byte_writer.h"

namespace {

using content::Bytes;
using content::putLe16;
using content::putLe32;

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2;
constexpr std::uint32_t kSrgbColourSpace = 0x73524742;  // "sRGB"
constexpr std::uint32_t kImagesIntent = 4;

// Index x of the picture row that is stored as row `stored` (bottom up).
std::uint8_t indexAt(const BmpPaletteImage& image, std::int32_t stored, std::int32_t x) {
    // With height 3, stored row 0 reads picture row 2 and stored row 2 reads picture row 0.
    std::size_t row = std::size_t(image.height - 1 - stored);
    return image.indices[row * std::size_t(image.width) + std::size_t(x)];
}

Bytes plainRows(const BmpPaletteImage& image) {
    // Rows take a multiple of 4 bytes. Nine 4-bit pixels need 5 bytes and get 4 * (16 / 8) = 8;
    // five 8-bit pixels also get 8.
    std::size_t rowBytes = image.bitCount == 4 ? 4 * ((std::size_t(image.width) + 7) / 8)
                                               : (std::size_t(image.width) + 3) & ~std::size_t(3);
    // The zero fill supplies the row padding and lets the 4-bit branch OR two nibbles into one
    // byte.
    Bytes out(rowBytes * std::size_t(image.height), 0);
    for (std::int32_t r = 0; r < image.height; ++r)
        for (std::int32_t x = 0; x < image.width; ++x) {
            std::uint8_t index = indexAt(image, r, x);
            std::uint8_t* row = out.data() + std::size_t(r) * rowBytes;
            if (image.bitCount == 8)
                row[x] = index;
            else
                row[x / 2] |= std::uint8_t(x & 1 ? index & 0xF : index << 4);
        }
    return out;
}

// Appends one row's runs: repeats of one index as encoded runs, anything else as literal runs.
// RLE4 packs two indices per byte, high nibble first.
void runLengthRow(Bytes& out, const std::vector<std::uint8_t>& row, bool four) {
    std::size_t at = 0;
    while (at < row.size()) {
        // Stopping at 254 keeps the length within its one byte: 300 equal indices become runs of
        // 254 and 46.
        std::size_t same = 1;
        while (at + same < row.size() && same < 254 && row[at + same] == row[at]) ++same;
        // After a 0 byte, the values 0, 1 and 2 are escape codes, so a literal run needs at least
        // 3 indices. With fewer left, even unequal ones go out as encoded runs.
        if (same >= 2 || row.size() - at < 3) {
            out.push_back(std::uint8_t(same));
            out.push_back(four ? std::uint8_t(row[at] << 4 | row[at]) : row[at]);
            at += same;
            continue;
        }
        std::size_t count = 1;
        // The literal run ends just before two equal neighbours, leaving them to an encoded run: 1
        // 2 3 4 5 5 gives the literal 1 2 3 4, then two times 5.
        while (at + count < row.size() && count < 254 &&
               (at + count + 1 >= row.size() || row[at + count] != row[at + count + 1]))
            ++count;
        // Lifts a shorter count to the smallest literal length. It stays inside the row, since
        // fewer than 3 remaining indices were handled above. For 1 2 3 3 3 the count goes from 2
        // to 3, and the run after it is two times 3.
        count = std::max<std::size_t>(count, 3);
        out.push_back(0);
        out.push_back(std::uint8_t(count));
        std::size_t bytes = four ? (count + 1) / 2 : count;
        for (std::size_t i = 0; i < bytes; ++i)
            out.push_back(four ? std::uint8_t(row[at + 2 * i] << 4 |
                                              (2 * i + 1 < count ? row[at + 2 * i + 1] : 0))
                               : row[at + i]);
        // Literal data must end on a 16-bit boundary. Five 4-bit indices take 3 bytes, so one zero
        // follows; the count still says 5.
        if (bytes & 1) out.push_back(0);
        at += count;
    }
}

// Each row is padded to an even pixel count by repeating its last index, within the row's runs
// or as a run of its own; every row but the last ends with an end of line, the last with the end
// of the picture.
Bytes runLengthRows(const BmpPaletteImage& image, bool padRunOfItsOwn) {
    Bytes out;
    const bool four = image.bitCount == 4;
    for (std::int32_t r = 0; r < image.height; ++r) {
        std::vector<std::uint8_t> row;
        for (std::int32_t x = 0; x < image.width; ++x) row.push_back(indexAt(image, r, x));
        const bool odd = (row.size() & 1) != 0;
        // Added before coding, so the pad pixel is coded like any other: five equal indices become
        // one run of 6.
        if (odd && !padRunOfItsOwn) row.push_back(row.back());
        runLengthRow(out, row, four);
        if (odd && padRunOfItsOwn) {
            out.push_back(1);
            out.push_back(four ? std::uint8_t(row.back() << 4 | row.back()) : row.back());
        }
        // The pair 0 0 ends a line and 0 1 ends the picture. A picture of height 0 gets neither.
        out.push_back(0);
        out.push_back(r + 1 < image.height ? 0 : 1);
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> writeBmp(const BmpPaletteImage& image, const BmpWriteOptions& options) {
    Bytes pixels =
        options.runLength ? runLengthRows(image, options.padRunOfItsOwn) : plainRows(image);
    std::uint32_t compression = !options.runLength ? kRgb : image.bitCount == 4 ? kRle4 : kRle8;
    // Pixel data starts right after the palette: 14 + 40 + 1024 = 1078 for a 40-byte header and
    // 256 entries of 4 bytes.
    std::uint32_t offset =
        kFileHeaderBytes + options.infoHeaderBytes + std::uint32_t(image.palette.size());
    Bytes out(offset, 0);
    out[0] = 'B';
    out[1] = 'M';
    putLe32(out, 2, offset + std::uint32_t(pixels.size()));
    putLe32(out, 10, offset);
    putLe32(out, 14, options.infoHeaderBytes);
    putLe32(out, 18, std::uint32_t(image.width));
    putLe32(out, 22, std::uint32_t(image.height));
    putLe16(out, 26, 1);
    putLe16(out, 28, image.bitCount);
    putLe32(out, 30, compression);
    putLe32(out, 34, std::uint32_t(pixels.size()));
    putLe32(out, 38, 2835);  // 72 dpi
    putLe32(out, 42, 2835);
    // Written as given, not derived from the palette's size; 0 stands for the full count of the
    // bit depth. The second field is the number of important colours.
    putLe32(out, 46, image.coloursUsed);
    putLe32(out, 50, image.coloursUsed);
    // These fields exist only in the longer headers; in a 40-byte one the offset would fall into
    // the palette or pixels. Other extended fields stay zero.
    if (options.infoHeaderBytes >= 108) putLe32(out, kFileHeaderBytes + 56, kSrgbColourSpace);
    if (options.infoHeaderBytes >= 124) putLe32(out, kFileHeaderBytes + 108, kImagesIntent);
    std::copy(image.palette.begin(), image.palette.end(),
              out.begin() + kFileHeaderBytes + options.infoHeaderBytes);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}
